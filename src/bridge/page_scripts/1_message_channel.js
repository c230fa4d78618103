// The page's line to the host: one function that posts a text message.
(function () {
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers[@MESSAGE_HANDLER@];
  var channel = Object.freeze({
    postMessage: function (text) {
      if (!handler) throw new Error('the host message channel is not available');
      handler.postMessage(String(text));
    },
  });
  Object.defineProperty(window, '__MORVANE_CHANNEL__', { value: channel, enumerable: false });
})();
