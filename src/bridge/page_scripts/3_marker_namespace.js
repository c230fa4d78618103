// Marks the page as running inside the application and opens the bridge namespace.
Object.defineProperty(window, '__MORVANE_HOST__', { value: true, enumerable: false });
if (!window.__MORVANE__) {
  Object.defineProperty(window, '__MORVANE__', { value: { groups: {} }, enumerable: false });
}
