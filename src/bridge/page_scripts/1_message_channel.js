// The page's line to the host: one function that posts a text message, through WebView2's
// window.chrome.webview where the page has it, else through the named WebKit message handler.
(function () {
  var webview = window.chrome && window.chrome.webview;
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = webview || (handlers && handlers[@MESSAGE_HANDLER@]);
  var channel = Object.freeze({
    postMessage: function (text) {
      if (!handler) throw new Error('the host message channel is not available');
      handler.postMessage(String(text));
    },
  });
  Object.defineProperty(window, '__MORVANE_CHANNEL__', { value: channel, enumerable: false });
})();
