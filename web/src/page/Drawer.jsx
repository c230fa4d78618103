import { useRef } from 'preact/hooks';
import { Dialog, GlyphIcon, Transition, TransitionChild } from '@app/components';
import { times } from '@app/icons-solid';

const FADE = { enter: 'transition-opacity ease-linear duration-300', leave: 'transition-opacity ease-linear duration-300' };
const SLIDE = { enter: 'transition ease-in-out duration-300 transform', leave: 'transition ease-in-out duration-300 transform' };
const SIDES = {
  left: {
    holder: 'fixed inset-0 flex',
    from: '-translate-x-full',
    closeHolder: 'absolute left-full top-0 flex w-16 justify-center pt-5',
  },
  right: {
    holder: 'fixed inset-0 flex justify-end',
    from: 'translate-x-full',
    closeHolder: 'absolute top-0 left-0 flex w-16 justify-center pt-5',
  },
};

// A modal panel that slides in from one edge of the narrow layout over a dimmed backdrop; `label`
// names the dialog and `closeLabel` its close button for assistive technology.
export function Drawer({ side, label, closeLabel, open, onClose, panelClass, children }) {
  const panelRef = useRef(null);
  const { holder, from, closeHolder } = SIDES[side];
  return (
    <Transition show={open}>
      <Dialog label={label} open={open} onClose={onClose} panelRef={panelRef} class="relative z-50 lg:hidden">
        <TransitionChild class="fixed inset-0 bg-[#03030680]" {...FADE} enterFrom="opacity-0" enterTo="opacity-100" leaveFrom="opacity-100" leaveTo="opacity-0" />
        <div class={holder}>
          <TransitionChild elementRef={panelRef} class={panelClass} {...SLIDE} enterFrom={from} enterTo="translate-x-0" leaveFrom="translate-x-0" leaveTo={from}>
            <TransitionChild class={closeHolder} enter="ease-in-out duration-300" enterFrom="opacity-0" enterTo="opacity-100" leave="ease-in-out duration-300" leaveFrom="opacity-100" leaveTo="opacity-0">
              <button type="button" class="-m-2.5 p-2.5" onClick={onClose}>
                <span class="sr-only">{closeLabel}</span>
                <GlyphIcon glyph={times} class="h-6 w-6 text-white" aria-hidden="true" />
              </button>
            </TransitionChild>
            {children}
          </TransitionChild>
        </div>
      </Dialog>
    </Transition>
  );
}
