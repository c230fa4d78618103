import { GlyphIcon } from '@app/components';
import { archive, camera, fileAlt, folder, music, plus, school, user, video } from '@app/icons-solid';
import { lineCamera, lineMicrophone, linePage, lineVideo, share, threeDots } from '@app/icons-line';

const categories = [
  { colour: 'bg-[#0c4657]', icon: camera, title: 'Pictures', count: '480 files' },
  { colour: 'bg-[#6f7391]', icon: fileAlt, title: 'Documents', count: '190 files' },
  { colour: 'bg-[#7b4661]', icon: video, title: 'Videos', count: '30 files' },
  { colour: 'bg-[#40394a]', icon: music, title: 'Audio', count: '80 files' },
];

const folders = [
  { icon: folder, colour: 'text-[#0c4657]', title: 'Work', count: '820 files' },
  { icon: user, colour: 'text-[#6f7391]', title: 'Personal', count: '115 files' },
  { icon: school, colour: 'text-[#7b4661]', title: 'School', count: '65 files' },
  { icon: archive, colour: 'text-[#40394a]', title: 'Archive', count: '31 files' },
];

const recentFiles = [
  { icon: lineCamera, name: 'IMG_0001', type: 'PNG file', size: '5 MB' },
  { icon: lineVideo, name: 'Startup pitch', type: 'AVI file', size: '105 MB' },
  { icon: lineMicrophone, name: 'Podcast', type: 'MP3 file', size: '550 MB' },
  { icon: linePage, name: 'Resume', type: 'PDF file', size: '10 MB' },
];

const GRID = 'grid sm:grid-cols-2 md:grid-cols-2 xl:grid-cols-4 2xl:grid-cols-5 gap-4';
const CARD = 'p-4 rounded-lg text-center transition ease-in-out hover:scale-105 cursor-pointer';
const FOLDER_CARD = `bg-[#030306] border border-white ${CARD}`;

function Card({ class: className, icon, title, count }) {
  return (
    <div class={className}>
      <GlyphIcon glyph={icon} class="text-3xl mx-auto" />
      <p class="mt-2">{title}</p>
      <p class="text-sm text-gray-400">{count}</p>
    </div>
  );
}

function Categories() {
  return (
    <section>
      <h2 class="text-xl font-semibold mb-4">Categories</h2>
      <div class={GRID}>
        {categories.map((c) => <Card key={c.title} class={`${c.colour} ${CARD}`} icon={c.icon} title={c.title} count={c.count} />)}
        <div class={`bg-[#de74a0] ${CARD} flex justify-center items-center`}>
          <GlyphIcon glyph={plus} class="text-3xl" />
        </div>
      </div>
    </section>
  );
}

function Folders() {
  return (
    <section>
      <h2 class="text-xl font-semibold mb-4">Files</h2>
      <div class={GRID}>
        {folders.map((f) => (
          <div key={f.title} class={FOLDER_CARD}>
            <GlyphIcon glyph={f.icon} class={`text-3xl mx-auto ${f.colour}`} />
            <p class="mt-2">{f.title}</p>
            <p class="text-sm text-gray-400">{f.count}</p>
          </div>
        ))}
        <div class={`${FOLDER_CARD} flex justify-center items-center`}>
          <GlyphIcon glyph={plus} class="text-3xl" />
        </div>
      </div>
    </section>
  );
}

function RecentFiles() {
  return (
    <section>
      <h2 class="text-xl font-semibold mb-4">Recent Files</h2>
      <div class="space-y-4">
        {recentFiles.map((file) => (
          <div key={file.name} class="bg-[#030306] p-4 rounded-lg flex justify-between items-center">
            <div class="flex items-center">
              <GlyphIcon glyph={file.icon} class="text-3xl" />
              <div class="ml-4 flex flex-wrap items-center">
                <p class="font-semibold mr-10">{file.name}</p>
                <p class="text-sm font-semibold text-gray-400 mr-4">{file.type}</p>
                <p class="text-sm font-semibold text-gray-400">{file.size}</p>
              </div>
            </div>
            <div class="flex space-x-2">
              <button class="text-blue-500" aria-label={`Share ${file.name}`}><GlyphIcon glyph={share} class="text-2xl" /></button>
              <button class="text-gray-500" aria-label={`More actions for ${file.name}`}><GlyphIcon glyph={threeDots} class="text-2xl" /></button>
            </div>
          </div>
        ))}
      </div>
    </section>
  );
}

export function ContentSections() {
  return (
    <>
      <div class="absolute inset-0 -z-10">
        <img alt="Home Background" loading="lazy" decoding="async" class="object-cover" style="position:absolute;height:100%;width:100%;left:0;top:0;right:0;bottom:0;color:transparent" src="/home.png" />
      </div>
      <div class="flex flex-col space-y-8 mx-auto max-w-6xl px-4 lg:px-8">
        <Categories />
        <Folders />
        <RecentFiles />
      </div>
    </>
  );
}
