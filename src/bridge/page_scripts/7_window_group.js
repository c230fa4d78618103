// Drag regions: a press on an element that itself carries the attribute starts a window drag, and a
// double press toggles maximisation.
(function () {
  const ATTRIBUTE = @DRAG_REGION_ATTRIBUTE@;
  document.addEventListener('mousedown', function (e) {
    const target = e.target;
    if (!(target instanceof Element) || !target.hasAttribute(ATTRIBUTE)) return;
    if (e.button !== 0 || (e.detail !== 1 && e.detail !== 2)) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    window.__MORVANE__.invoke(e.detail === 2 ? 'plugin:window|internal_toggle_maximize' : 'plugin:window|start_dragging');
  });
})();
