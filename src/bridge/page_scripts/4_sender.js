// Carries an invocation to the host: over the engine's direct line where the host offers one, else a
// POST on the IPC scheme, else the message channel. A path that fails once is not tried again on this page.
(function () {
  // Outside the functions below, so their source text does not show the key.
  const INVOKE_KEY = @INVOKE_KEY@;
  const OS_NAME = @OS_NAME@;
  const IPC_SCHEME = @IPC_SCHEME@;
  const CHANNEL_FETCH_COMMAND = @CHANNEL_FETCH_COMMAND@;
  const HEADERS = @HEADERS@;
  const DROPPED_STATUS = @DROPPED_STATUS@;
  const LINK_NAME = @LINK_NAME@;
  const CHANNEL_MARKER = '__MORVANE_CHANNEL_MARKER__';
  const decoder = new TextDecoder();

  const ns = window.__MORVANE__;
  let linkFailed = false;
  let ipcFailed = false;

  function isBytes(value) {
    return value instanceof ArrayBuffer || ArrayBuffer.isView(value) || Array.isArray(value);
  }
  function toBytes(value) {
    if (value instanceof ArrayBuffer) return new Uint8Array(value);
    if (ArrayBuffer.isView(value)) return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
    return Uint8Array.from(value);
  }
  function toJson(value) {
    return JSON.stringify(value, function (key, v) {
      if (v instanceof Map) return Object.fromEntries(v);
      if (v && typeof v === 'object' && v[CHANNEL_MARKER] === true && typeof v.id === 'number') return '__CHANNEL__:' + v.id;
      return v;
    });
  }
  function deliver(id, value) {
    const callback = window['_' + id];
    if (typeof callback === 'function') callback(value);
    else console.warn('[morvane] no callback ' + id + ' for an answer; the page was probably reloaded');
  }
  function headerObject(headers) {
    return headers ? Object.fromEntries(new Headers(headers)) : {};
  }

  function postOverChannel(message) {
    const bytes = isBytes(message.payload);
    const payload = message.payload === undefined ? {} : message.payload;
    window.__MORVANE_CHANNEL__.postMessage(toJson({
      cmd: message.cmd,
      callback: message.callback,
      error: message.error,
      options: Object.assign({}, message.options, { headers: headerObject(message.options && message.options.headers) }),
      payload: bytes ? Array.from(toBytes(payload)) : payload,
      payloadKind: bytes ? 'bytes' : 'json',
      invokeKey: INVOKE_KEY,
    }));
  }

  function answerKind(contentType) {
    const type = (contentType || '').split(',')[0].split(';')[0].trim().toLowerCase();
    return type === 'application/json' ? 'json' : type === 'text/plain' ? 'text' : 'bytes';
  }
  // Settles an invocation with the host's answer; body is a promise of the value read by its content type.
  function answer(message, status, body) {
    // A wrong invoke key: the host ran nothing and neither callback is ever called.
    if (status === DROPPED_STATUS) return;
    const id = status >= 200 && status < 300 ? message.callback : message.error;
    return body.then(function (value) { deliver(id, value); },
                     function (e) { deliver(message.error, String(e)); });
  }

  function sendOverScheme(message, parts) {
    fetch(parts.url, { method: 'POST', body: parts.body, headers: parts.headers })
      .then(function (response) {
        const kind = answerKind(response.headers.get('Content-Type'));
        return answer(message, response.status,
          kind === 'json' ? response.json() : kind === 'text' ? response.text() : response.arrayBuffer());
      }, function () {
        ipcFailed = true;
        postOverChannel(message);
      });
  }

  // The direct line's answer, settled at once: no response object, no promise of a body.
  function answerFromLink(message, status, contentType, buffer) {
    if (status === DROPPED_STATUS) return;
    const kind = answerKind(contentType);
    let value;
    try {
      value = kind === 'json' ? JSON.parse(decoder.decode(buffer)) : kind === 'text' ? decoder.decode(buffer) : buffer;
    } catch (e) {
      deliver(message.error, String(e));
      return;
    }
    deliver(status >= 200 && status < 300 ? message.callback : message.error, value);
  }

  function send(message) {
    if (ipcFailed) {
      postOverChannel(message);
      return;
    }
    const payload = message.payload === undefined ? {} : message.payload;
    const bytes = isBytes(payload);
    const headers = new Headers(message.options && message.options.headers);
    headers.set('Content-Type', bytes ? 'application/octet-stream' : 'application/json');
    headers.set(HEADERS.callback, String(message.callback));
    headers.set(HEADERS.error, String(message.error));
    headers.set(HEADERS.invokeKey, INVOKE_KEY);
    const parts = { url: ns.schemeUrl(message.cmd, IPC_SCHEME), headers: headers, body: bytes ? toBytes(payload) : toJson(payload) };
    const link = linkFailed ? null : window[LINK_NAME];
    if (typeof link === 'function') {
      try {
        link(parts.url, Array.from(parts.headers), parts.body, function (status, contentType, buffer) {
          if (status !== 0) return answerFromLink(message, status, contentType, buffer);
          linkFailed = true;
          sendOverScheme(message, parts);
        });
        return;
      } catch (e) {
        linkFailed = true;
      }
    }
    sendOverScheme(message, parts);
  }

  Object.defineProperty(ns, 'send', { value: send, enumerable: true });
  Object.defineProperty(ns, 'osName', { value: OS_NAME, enumerable: true });
  Object.defineProperty(ns, 'channelFetchCommand', { value: CHANNEL_FETCH_COMMAND, enumerable: true });
})();
