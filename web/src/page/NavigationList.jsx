import { GlyphIcon } from '@app/components';
import { Link } from '@app/router';
import { primaryNavigation, secondaryNavigation } from './navigation.js';

function NavigationItems({ items, activeItem, handleItemClick }) {
  return (
    <ul role="list" class="flex flex-col gap-y-3">
      {items.map((item) => (
        <li key={item.name}>
          <Link
            href={item.href}
            onClick={() => handleItemClick(item.name)}
            class={`${item.name === activeItem ? 'bg-gray-800 text-white' : 'text-gray-400 hover:text-white hover:bg-gray-800'} flex gap-x-3 rounded-md p-2 text-sm leading-6 font-semibold`}
          >
            <GlyphIcon glyph={item.icon} class="h-6 w-6 shrink-0" aria-hidden="true" />
            {item.name}
          </Link>
        </li>
      ))}
    </ul>
  );
}

export function NavigationList({ activeItem, handleItemClick }) {
  return (
    <nav aria-label="Main" class="flex flex-1 flex-col justify-between">
      <div class="flex flex-col justify-center flex-1">
        <NavigationItems items={primaryNavigation} activeItem={activeItem} handleItemClick={handleItemClick} />
      </div>
      <div>
        <NavigationItems items={secondaryNavigation} activeItem={activeItem} handleItemClick={handleItemClick} />
      </div>
    </nav>
  );
}
