import { useEffect, useRef, useState } from 'preact/hooks';

// Client router. Links to pages of this origin navigate in the page: the target's page data
// (its ".txt" payload) is fetched, checked, and its page rendered without reloading the document,
// so the page keeps its state. Whenever the payload cannot be had or is not ours, the target is
// loaded as a whole document instead.

const PREFETCH_MARGIN = '200px';
const payloads = new Map();
let current = null;
let renderedPath = null;
let showPage = null;

export function payloadPath(pathname) {
  return pathname.endsWith('/') ? `${pathname}index.txt` : `${pathname}.txt`;
}

async function fetchPayload(pathname) {
  try {
    const response = await fetch(`${payloadPath(pathname)}?_payload=${current.buildId}`, {
      headers: { Accept: 'text/plain', 'X-Page-Payload': '1' },
      credentials: 'same-origin',
    });
    const type = response.headers.get('content-type') || '';
    if (!response.ok || !type.startsWith('text/plain')) return null;
    const payload = JSON.parse(await response.text());
    return payload && payload.buildId === current.buildId ? payload : null;
  } catch {
    return null;
  }
}

function payloadFor(pathname) {
  let pending = payloads.get(pathname);
  if (!pending) {
    pending = fetchPayload(pathname);
    payloads.set(pathname, pending);
    // A failed fetch is not remembered, so a later navigation tries again.
    pending.then((payload) => payload || payloads.delete(pathname));
  }
  return pending;
}

function sameOrigin(url) {
  return url.origin === location.origin;
}

export function prefetch(href) {
  const url = new URL(href, location.href);
  if (current && sameOrigin(url)) payloadFor(url.pathname);
}

function loadDocument(url) {
  if (url.pathname === location.pathname && url.search === location.search) {
    // Only the fragment differs, which the engine would not reload for.
    history.pushState(null, '', url.href);
    location.reload();
  } else {
    location.assign(url.href);
  }
}

function applyScroll(url) {
  const anchor = url.hash.length > 1 && document.getElementById(decodeURIComponent(url.hash.slice(1)));
  if (anchor) return anchor.scrollIntoView();
  // Jump to the top only when the start of the page's content has left the viewport.
  const content = document.querySelector('main') || document.body;
  const top = content.getBoundingClientRect().top;
  if (top < 0 || top > window.innerHeight) window.scrollTo({ top: 0, left: 0, behavior: 'instant' });
}

export async function navigate(href) {
  const url = new URL(href, location.href);
  if (!current || !sameOrigin(url)) return location.assign(url.href);
  const payload = await payloadFor(url.pathname);
  if (!payload) return loadDocument(url);
  if (payload.page !== current.page) {
    try {
      const module = await import(payload.page);
      showPage(() => module.default);
    } catch {
      return loadDocument(url);
    }
  }
  current = payload;
  renderedPath = url.pathname;
  history.pushState(null, '', url.href);
  if (payload.title) document.title = payload.title;
  applyScroll(url);
}

let observer = null;
function observeForPrefetch(element) {
  if (!observer) {
    observer = new IntersectionObserver(
      (entries) => {
        for (const entry of entries) {
          if (!entry.isIntersecting) continue;
          observer.unobserve(entry.target);
          prefetch(entry.target.getAttribute('href'));
        }
      },
      { rootMargin: PREFETCH_MARGIN },
    );
  }
  observer.observe(element);
  return () => observer.unobserve(element);
}

function leftToEngine(event, element) {
  const target = element.getAttribute('target');
  return (
    event.defaultPrevented || event.button !== 0 ||
    event.metaKey || event.ctrlKey || event.shiftKey || event.altKey ||
    (target && target !== '_self') || element.hasAttribute('download')
  );
}

export function Link({ href, onClick, children, ...attributes }) {
  const element = useRef(null);
  useEffect(() => observeForPrefetch(element.current), [href]);
  const handleClick = (event) => {
    if (onClick) onClick(event);
    if (leftToEngine(event, element.current)) return;
    if (!sameOrigin(new URL(href, location.href))) return;
    event.preventDefault();
    navigate(href);
  };
  return (
    <a ref={element} href={href} onClick={handleClick} onPointerEnter={() => prefetch(href)} {...attributes}>
      {children}
    </a>
  );
}

// Renders the current page; navigation swaps the page component only when the payload names
// another one, so the same page keeps its state.
export function RouterRoot({ page }) {
  const [Page, setPage] = useState(() => page);
  showPage = setPage;
  return <Page />;
}

export function startRouter(payload) {
  current = payload;
  renderedPath = location.pathname;
  addEventListener('popstate', () => {
    // Moves between entries of one path only change the fragment; another path is loaded whole.
    if (location.pathname !== renderedPath) location.reload();
  });
}
