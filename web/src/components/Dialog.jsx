import { createPortal } from 'preact';
import { useLayoutEffect, useRef, useState } from 'preact/hooks';

// A modal dialog in its own container at the end of <body>. While `open` it makes everything
// else inert and hidden from assistive technology, locks scrolling, holds the focus inside,
// and asks to close (`onClose`) on Escape or on a click or tap outside `panelRef`. Focus goes
// back where it came from once the dialog has left the document.

const TABBABLE = 'a[href],area[href],button:not([disabled]),input:not([disabled]):not([type="hidden"]),select:not([disabled]),textarea:not([disabled]),iframe,[contenteditable="true"],[tabindex]:not([tabindex="-1"])';
const TAP_SLOP = 30;
// From this width the page shows its side columns instead of the drawers (the `lg` breakpoint).
const WIDE_LAYOUT = '(min-width: 1024px)';

function overlayContainer() {
  let container = document.getElementById('overlays');
  if (!container) {
    container = document.createElement('div');
    container.id = 'overlays';
    document.body.appendChild(container);
  }
  return container;
}

function tabbables(root) {
  return [...root.querySelectorAll(TABBABLE)].filter((el) => el.getClientRects().length > 0);
}

function makeOthersInert(keep) {
  const saved = [];
  for (let node = keep; node.parentElement && node !== document.body; node = node.parentElement) {
    for (const sibling of node.parentElement.children) {
      if (sibling === node || sibling.localName === 'script' || sibling.localName === 'style') continue;
      saved.push([sibling, sibling.getAttribute('inert'), sibling.getAttribute('aria-hidden')]);
      sibling.setAttribute('inert', '');
      sibling.setAttribute('aria-hidden', 'true');
    }
  }
  return () => {
    for (const [element, inert, hidden] of saved) {
      if (inert === null) element.removeAttribute('inert');
      else element.setAttribute('inert', inert);
      if (hidden === null) element.removeAttribute('aria-hidden');
      else element.setAttribute('aria-hidden', hidden);
    }
  };
}

function lockScrolling() {
  const root = document.documentElement;
  const hadStyle = root.hasAttribute('style');
  const { overflow, paddingRight } = root.style;
  const scrollbarWidth = window.innerWidth - root.clientWidth;
  root.style.overflow = 'hidden';
  // Make up for the scrollbar that hiding the overflow removes, so the page does not shift.
  if (scrollbarWidth > 0) root.style.paddingRight = `${scrollbarWidth}px`;
  return () => {
    root.style.overflow = overflow;
    root.style.paddingRight = paddingRight;
    // Leave no empty attribute behind. Reading it first lets the engine write out the inline
    // style it may still owe the attribute, which would otherwise come back as style="".
    if (!hadStyle && root.style.length === 0 && root.getAttribute('style') !== null) root.removeAttribute('style');
  };
}

function focusInitially(dialog) {
  const coarse = matchMedia('(pointer: coarse)').matches;
  const target = coarse ? dialog : tabbables(dialog)[0] || dialog;
  target.focus({ preventScroll: true });
}

export function Dialog({ label, open, onClose, panelRef, class: className, children }) {
  const [host] = useState(() => (typeof document === 'undefined' ? null : document.createElement('div')));
  const dialogRef = useRef(null);
  const closeRef = useRef(onClose);
  closeRef.current = onClose;

  // Mount and unmount: the container and the focus to return to.
  useLayoutEffect(() => {
    const returnTo = document.activeElement;
    const container = overlayContainer();
    container.appendChild(host);
    return () => {
      host.remove();
      if (!container.firstChild) container.remove();
      if (returnTo && returnTo.isConnected && typeof returnTo.focus === 'function') {
        returnTo.focus({ preventScroll: true });
      }
    };
  }, []);

  // Shown: from insertion until the dialog starts to close.
  useLayoutEffect(() => {
    if (!open) return undefined;
    const dialog = dialogRef.current;
    const close = () => closeRef.current();
    const outside = (target) => !(panelRef.current && panelRef.current.contains(target));
    const restoreInert = makeOthersInert(host);
    const unlockScrolling = lockScrolling();
    focusInitially(dialog);

    const onKeyDown = (event) => {
      if (event.key === 'Escape') {
        event.preventDefault();
        event.stopPropagation();
        if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
        close();
      } else if (event.key === 'Tab') {
        event.preventDefault();
        const list = tabbables(dialog);
        if (list.length === 0) return dialog.focus();
        const at = list.indexOf(document.activeElement);
        const step = event.shiftKey ? -1 : 1;
        const next = at === -1 ? (event.shiftKey ? list.length - 1 : 0) : (at + step + list.length) % list.length;
        list[next].focus();
      }
    };
    let pressedOutside = false;
    const onMouseDown = (event) => {
      pressedOutside = outside(event.target);
    };
    const onClick = () => {
      if (pressedOutside) close();
      pressedOutside = false;
    };
    let touch = null;
    const onTouchStart = (event) => {
      const point = event.touches[0];
      touch = event.touches.length === 1 && outside(event.target) ? { x: point.clientX, y: point.clientY } : null;
    };
    const onTouchEnd = (event) => {
      const point = event.changedTouches[0];
      if (touch && Math.abs(point.clientX - touch.x) < TAP_SLOP && Math.abs(point.clientY - touch.y) < TAP_SLOP) close();
      touch = null;
    };
    // An open drawer closes when the window widens to the wide layout: there it is not
    // displayed, and its flag must be clear so the buttons reopen it once the window narrows.
    const wide = matchMedia(WIDE_LAYOUT);
    const onWidth = () => wide.matches && close();

    document.addEventListener('keydown', onKeyDown, true);
    document.addEventListener('mousedown', onMouseDown, true);
    document.addEventListener('click', onClick, true);
    document.addEventListener('touchstart', onTouchStart, true);
    document.addEventListener('touchend', onTouchEnd, true);
    wide.addEventListener('change', onWidth);
    return () => {
      document.removeEventListener('keydown', onKeyDown, true);
      document.removeEventListener('mousedown', onMouseDown, true);
      document.removeEventListener('click', onClick, true);
      document.removeEventListener('touchstart', onTouchStart, true);
      document.removeEventListener('touchend', onTouchEnd, true);
      wide.removeEventListener('change', onWidth);
      unlockScrolling();
      restoreInert();
    };
  }, [open]);

  if (!host) return null;
  return createPortal(
    <div ref={dialogRef} role="dialog" aria-modal="true" aria-label={label} tabIndex={-1} class={className}>
      {children}
    </div>,
    host,
  );
}
