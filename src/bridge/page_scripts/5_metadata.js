// The application's windows and web views, and which of them this page belongs to.
Object.defineProperty(window.__MORVANE__, 'metadata', {
  value: {
    windows: @WINDOWS@,
    webviews: @WEBVIEWS@,
    currentWindow: @CURRENT_WINDOW@,
    currentWebview: @CURRENT_WEBVIEW@,
  },
  enumerable: true,
});
