import { cloud, cog, star, upload, userFriends } from '@app/icons-solid';
import { infoRing, login } from '@app/icons-line';

export const primaryNavigation = [
  { name: 'ZuZozid', href: '#', icon: cloud },
  { name: 'Upload Files', href: '#', icon: upload },
  { name: 'Favorites', href: '#', icon: star },
  { name: 'Sharedfiles', href: '#', icon: userFriends },
];

export const secondaryNavigation = [
  { name: 'Infos', href: '#', icon: infoRing },
  { name: 'Settings', href: '#', icon: cog },
  { name: 'Login', href: '#', icon: login },
];
