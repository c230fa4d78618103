// Shared components of the page: glyphs, the modal dialog and enter/leave transitions.
export { GlyphIcon } from './GlyphIcon.jsx';
export { Dialog } from './Dialog.jsx';
export { Transition, TransitionChild } from './Transition.jsx';
