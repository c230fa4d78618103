// The page side of the command bridge: invocation pattern, dispatcher, invoke and the event registry.
(function () {
  const ns = window.__MORVANE__;
  const OS_NAME = @OS_NAME@;
  const CHANNEL_ID_HEADER = @CHANNEL_ID_HEADER@;

  @FREEZE_PROTOTYPE@

  function deepFreeze(object) {
    for (const name of Object.getOwnPropertyNames(object)) {
      const value = object[name];
      if (value && typeof value === 'object') deepFreeze(value);
    }
    return Object.freeze(object);
  }
  Object.defineProperty(ns, 'pattern', { value: deepFreeze({ pattern: 'direct' }), enumerable: true });

  // The direct pattern: no isolating frame between the page and the sender.
  Object.defineProperty(ns, 'dispatch', { value: function (message) { ns.send(message); }, enumerable: true });

  // Private schemes are reached as HTTP on "<scheme>.localhost" where the engine takes no custom
  // schemes, and under their own name elsewhere.
  function schemeUrl(path, scheme) {
    const encoded = encodeURIComponent(path);
    return OS_NAME === 'windows' || OS_NAME === 'android'
      ? 'http://' + scheme + '.localhost/' + encoded
      : scheme + '://localhost/' + encoded;
  }

  function registerCallback(handler, once) {
    const id = window.crypto.getRandomValues(new Uint32Array(1))[0];
    const name = '_' + id;
    Object.defineProperty(window, name, {
      value: function (result) {
        if (once) Reflect.deleteProperty(window, name);
        return handler && handler(result);
      },
      writable: false,
      configurable: true,
    });
    return id;
  }

  const waiting = [];
  let waitTimer = null;
  function handOver(message) {
    if (typeof ns.dispatch === 'function' && waiting.length === 0) {
      ns.dispatch(message);
      return;
    }
    waiting.push(message);
    if (waitTimer !== null) return;
    waitTimer = setInterval(function () {
      if (typeof ns.dispatch !== 'function') return;
      clearInterval(waitTimer);
      waitTimer = null;
      while (waiting.length) ns.dispatch(waiting.shift());
    }, 50);
  }

  function invoke(cmd, payload, options) {
    return new Promise(function (resolve, reject) {
      let errorId;
      const callbackId = registerCallback(function (value) {
        Reflect.deleteProperty(window, '_' + errorId);
        resolve(value);
      }, true);
      errorId = registerCallback(function (error) {
        Reflect.deleteProperty(window, '_' + callbackId);
        reject(error);
      }, true);
      handOver({ cmd: cmd, callback: callbackId, error: errorId, payload: payload === undefined ? {} : payload, options: options });
    });
  }

  // Data the host queued for this page (answers too large or too structured for an inline script).
  function fetchChannel(channelId, callbackId, errorId) {
    const call = function (id, value) {
      const callback = window['_' + id];
      if (typeof callback === 'function') callback(value);
      else console.warn('[morvane] no callback ' + id + ' for channel data; the page was probably reloaded');
    };
    const headers = {};
    headers[CHANNEL_ID_HEADER] = String(channelId);
    invoke(ns.channelFetchCommand, {}, { headers: headers }).then(
      function (value) { call(callbackId, value); },
      function (error) { call(errorId, error); });
  }

  Object.defineProperty(ns, 'schemeUrl', { value: schemeUrl, enumerable: true });
  Object.defineProperty(ns, 'registerCallback', { value: registerCallback, enumerable: true });
  Object.defineProperty(ns, 'invoke', { value: invoke, enumerable: true });
  Object.defineProperty(ns, 'fetchChannel', { value: fetchChannel, enumerable: true });

  // Event listeners by event name, then by listener id; the host fills it when a page listens.
  Object.defineProperty(window, '__MORVANE_LISTENERS__', { value: Object.create(null), enumerable: false });
  Object.defineProperty(window, '__MORVANE_EMIT__', {
    value: function (eventData, ids) {
      const listeners = window.__MORVANE_LISTENERS__[eventData.event];
      if (!listeners) return;
      for (const id of ids) {
        const listener = listeners[id];
        if (!listener) continue;
        eventData.id = id;
        const handler = window['_' + listener.handlerId];
        if (typeof handler === 'function') handler(eventData);
      }
    },
    enumerable: false,
  });

  @API_BUNDLE@
})();
