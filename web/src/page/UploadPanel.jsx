import { useState } from 'preact/hooks';
import { GlyphIcon } from '@app/components';
import { uploadPage } from '@app/icons-line';
import { Drawer } from './Drawer.jsx';

const sharedFolders = ['Keynote Files', 'Vacation Photos', 'Project Report'];

// The panel's content; `form` carries the classes that differ between the wide column and the drawer.
function PanelContent({ form }) {
  return (
    <>
      <div class="flex flex-col items-center">
        <GlyphIcon glyph={uploadPage} class={form.glyph} />
        <h1 class="text-white m-5 font-bold text-lg">Add new files</h1>
      </div>
      <nav aria-label="Storage and shared folders" class="flex flex-col mt-7 p-4">
        <div class={form.storage}>
          <div class="flex items-center mb-3">
            <h2 class="text-lg">Your Storage</h2>
            <span class="ml-auto text-lg">25% left</span>
          </div>
          <p class="mb-3 text-lg">75 GB are used out of 100 GB</p>
          <div class="flex-1 bg-white rounded-full h-2 mr-2">
            <div class="bg-[#0c4657] rounded-full h-full" style="width:75%" />
          </div>
        </div>
        <div class="text-white mb-6">
          <h2 class="mb-3 text-lg">Your Shared Folders</h2>
          <ul role="list" class="space-y-6">
            {sharedFolders.map((name) => (
              <li key={name}>
                <button class={form.folder}>{name}</button>
              </li>
            ))}
          </ul>
        </div>
        <button class={form.add}>{form.addText}</button>
      </nav>
    </>
  );
}

const WIDE = {
  glyph: 'w-20 h-20 mt-14 text-blue-500',
  storage: 'text-white mb-20',
  folder: 'bg-[#7b4661] text-white w-full p-2 rounded-2xl text-left',
  add: 'border border-[#7b4661] text-white w-full p-2 rounded-2xl mt-5',
  addText: 'Add More',
};

const DRAWER = {
  glyph: 'w-16 h-16 mt-14 text-blue-500',
  storage: 'text-white mb-6',
  folder: 'bg-[#7b4661] text-white w-full p-4 rounded-xl text-left text-lg',
  add: 'bg-transparent border border-white text-white w-full p-4 rounded-xl text-lg',
  addText: '+ Add More',
};

export function UploadPanel() {
  const [uploadPanelOpen, setUploadPanelOpen] = useState(false);
  return (
    <>
      <button type="button" class="fixed bottom-4 right-4 z-50 p-2 bg-blue-600 text-white rounded-full shadow-lg lg:hidden" aria-label="Open the upload panel" onClick={() => setUploadPanelOpen(true)}>
        <GlyphIcon glyph={uploadPage} class="w-6 h-6" aria-hidden="true" />
      </button>
      <Drawer side="right" label="Add new files" closeLabel="Close the upload panel" open={uploadPanelOpen} onClose={() => setUploadPanelOpen(false)} panelClass="relative flex w-full max-w-xs flex-1 flex-col bg-[#030306]">
        <div class="flex grow flex-col gap-y-5 overflow-y-auto px-6 pb-4 mt-10">
          <PanelContent form={DRAWER} />
        </div>
      </Drawer>
      <div class="hidden lg:fixed lg:inset-y-0 lg:right-0 lg:flex lg:w-96 lg:flex-col mt-10">
        <div class="flex grow flex-col gap-y-5 overflow-y-auto bg-[#030306] px-6 pb-4">
          <PanelContent form={WIDE} />
        </div>
      </div>
    </>
  );
}
