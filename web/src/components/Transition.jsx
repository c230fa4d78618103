import { createContext } from 'preact';
import { useContext, useLayoutEffect, useRef, useState } from 'preact/hooks';

// Enter/leave transitions driven by class sets. `Transition` keeps its children in the document
// while `show` is true and until every `TransitionChild` below it has finished leaving.

const TransitionContext = createContext(null);

export function Transition({ show, children }) {
  const [mounted, setMounted] = useState(show);
  const running = useRef(new Set());
  const context = useRef(null);
  if (!context.current) {
    context.current = {
      show,
      register(child) {
        running.current.add(child);
        return () => running.current.delete(child);
      },
      left(child) {
        running.current.delete(child);
        if (!context.current.show && running.current.size === 0) setMounted(false);
      },
    };
  }
  context.current.show = show;
  // Children re-register themselves when they start leaving; with none left to wait for, unmount.
  useLayoutEffect(() => {
    if (show) setMounted(true);
    else if (running.current.size === 0) setMounted(false);
  }, [show]);

  if (!show && !mounted) return null;
  return <TransitionContext.Provider value={{ ...context.current, show }}>{children}</TransitionContext.Provider>;
}

const words = (classes) => (classes ? classes.split(' ') : []);

function longestTiming(element) {
  const style = getComputedStyle(element);
  const longest = (list) => Math.max(0, ...list.split(',').map((value) => parseFloat(value) * (value.trim().endsWith('ms') ? 1 : 1000)));
  return longest(style.transitionDuration) + longest(style.transitionDelay);
}

// Runs one enter or leave on `element`; returns a function that stops it early.
function runTransition(element, active, from, to, finished) {
  const add = (list) => list.length && element.classList.add(...list);
  const remove = (list) => list.length && element.classList.remove(...list);
  add(active);
  add(from);
  let timer = 0;
  let started = false;
  const onRun = (event) => {
    if (event.target === element) started = true;
  };
  const onEnd = (event) => {
    if (event.target === element) done();
  };
  const detach = () => {
    cancelAnimationFrame(frame);
    clearTimeout(timer);
    element.removeEventListener('transitionrun', onRun);
    element.removeEventListener('transitionend', onEnd);
    element.removeEventListener('transitioncancel', onEnd);
  };
  const done = () => {
    detach();
    remove(active);
    remove(to);
    finished();
  };
  const frame = requestAnimationFrame(() => {
    // Reading the style commits the "from" state, so the change below starts a transition.
    getComputedStyle(element).transform;
    remove(from);
    add(to);
    const total = longestTiming(element);
    if (total === 0) return done();
    element.addEventListener('transitionrun', onRun);
    element.addEventListener('transitionend', onEnd);
    element.addEventListener('transitioncancel', onEnd);
    // When no transition starts (nothing changed, or the element is not displayed), its time still counts.
    timer = setTimeout(() => {
      if (!started) done();
    }, total);
  });
  return () => {
    detach();
    remove(active);
    remove(from);
    remove(to);
  };
}

export function TransitionChild({
  as: Tag = 'div',
  elementRef,
  enter, enterFrom, enterTo, leave, leaveFrom, leaveTo,
  children,
  ...attributes
}) {
  const context = useContext(TransitionContext);
  const element = useRef(null);
  const stop = useRef(null);
  const sets = useRef(null);
  sets.current = { enter, enterFrom, enterTo, leave, leaveFrom, leaveTo };

  useLayoutEffect(() => {
    const node = element.current;
    const s = sets.current;
    const unregister = context.register(node);
    if (stop.current) stop.current();
    stop.current = context.show
      ? runTransition(node, words(s.enter), words(s.enterFrom), words(s.enterTo), unregister)
      : runTransition(node, words(s.leave), words(s.leaveFrom), words(s.leaveTo), () => context.left(node));
  }, [context.show]);

  useLayoutEffect(() => () => stop.current && stop.current(), []);

  const setRef = (node) => {
    element.current = node;
    if (elementRef) elementRef.current = node;
  };
  return <Tag ref={setRef} {...attributes}>{children}</Tag>;
}
