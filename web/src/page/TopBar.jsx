import { GlyphIcon } from '@app/components';
import { bars, search } from '@app/icons-solid';

export function TopBar({ setSidebarOpen }) {
  return (
    <div class="sticky top-0 z-40 flex h-16 shrink-0 items-center gap-x-4 border-b border-[#030306] bg-[#030306] px-4 shadow-sm sm:gap-x-6 sm:px-6 lg:px-8">
      <button type="button" class="-m-2.5 p-2.5 text-gray-700 lg:hidden" onClick={() => setSidebarOpen(true)}>
        <span class="sr-only">Open sidebar</span>
        <GlyphIcon glyph={bars} class="h-6 w-6 text-white" aria-hidden="true" />
      </button>
      <div class="flex mt-3 h-10 ml-0 lg:ml-72 w-52 md:w-80 gap-x-4 self-stretch lg:gap-x-6">
        <form class="relative flex flex-1" action="#" method="GET">
          <label for="search-field" class="sr-only">Search</label>
          <GlyphIcon glyph={search} class="pointer-events-none absolute inset-y-0 left-0 h-full w-5 text-white ml-2" aria-hidden="true" />
          <input id="search-field" class="block bg-[#030306] h-full w-full pl-8 text-white placeholder:text-white focus:ring-0 sm:text-sm" placeholder="Search..." type="search" name="search" />
        </form>
      </div>
    </div>
  );
}
