// Pointer positions for the host, which lets the user resize windows that have no system frame.
(function () {
  var post = function (text) { window.__MORVANE_CHANNEL__.postMessage(text); };
  document.addEventListener('mousemove', function (e) {
    post('__internal_on_mousemove__|' + e.clientX + ',' + e.clientY);
  });
  document.addEventListener('mousedown', function (e) {
    if (e.button === 0) post('__internal_on_mousedown__|' + e.clientX + ',' + e.clientY);
  });
})();
