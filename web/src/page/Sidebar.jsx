import { Drawer } from './Drawer.jsx';
import { NavigationList } from './NavigationList.jsx';

export function Sidebar({ sidebarOpen, setSidebarOpen, activeItem, handleItemClick }) {
  return (
    <>
      <Drawer side="left" label="Sidebar" closeLabel="Close sidebar" open={sidebarOpen} onClose={() => setSidebarOpen(false)} panelClass="relative mr-16 flex w-full max-w-xs flex-1">
        <div class="flex grow flex-col gap-y-5 overflow-y-auto bg-[#030306] px-6 pb-4 ring-1 ring-white/10">
          <div class="flex h-16 shrink-0 items-center">
            <img alt="Morvane Studios" loading="lazy" width="100" height="100" decoding="async" class="h-8 w-auto" style="color:transparent" src="/logo.png" />
          </div>
          <NavigationList activeItem={activeItem} handleItemClick={handleItemClick} />
        </div>
      </Drawer>
      <div class="hidden lg:fixed lg:inset-y-0 lg:z-50 lg:flex lg:w-72 lg:flex-col">
        <div class="flex grow flex-col gap-y-5 overflow-y-auto bg-[#030306] px-6 pb-4">
          <div class="flex h-16 shrink-0 items-center justify-center">
            <img alt="Morvane Studios" loading="lazy" width="100" height="100" decoding="async" class="w-auto h-32 mt-20 xl:mt-36 xl:h-40" style="color:transparent" src="/logo.png" />
          </div>
          <NavigationList activeItem={activeItem} handleItemClick={handleItemClick} />
        </div>
      </div>
    </>
  );
}
