// Font Awesome 5 solid glyphs, reduced to the form GlyphIcon draws: view box and path data.
import {
  faArchive, faBars, faCamera, faCloud, faCog, faFileAlt, faFolder, faMusic, faPlus,
  faSchool, faSearch, faStar, faTimes, faUpload, faUser, faUserFriends, faVideo,
} from '@fortawesome/free-solid-svg-icons';

const solid = ({ icon }) => ({ w: icon[0], h: icon[1], p: [{ d: icon[4] }] });

export const cloud = solid(faCloud);
export const upload = solid(faUpload);
export const star = solid(faStar);
export const userFriends = solid(faUserFriends);
export const cog = solid(faCog);
export const bars = solid(faBars);
export const search = solid(faSearch);
export const camera = solid(faCamera);
export const fileAlt = solid(faFileAlt);
export const video = solid(faVideo);
export const music = solid(faMusic);
export const plus = solid(faPlus);
export const folder = solid(faFolder);
export const user = solid(faUser);
export const school = solid(faSchool);
export const archive = solid(faArchive);
export const times = solid(faTimes);
