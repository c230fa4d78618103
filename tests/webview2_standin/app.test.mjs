// The real Windows executable under Wine, with the stand-in loader beside it: start-up, the app
// scheme and the command bridge through injected requests and messages, close and creation failures.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';
import { after, before, test } from 'node:test';

import { bodyOf, calls, expectCreationFailure, indexOf, runWithStandin, startScreen } from './standin_run.mjs';

const EXE = process.env.MORVANE_WINDOWS_APP;
const WEB_OUT = process.env.MORVANE_WEB_OUT;
const IDENTIFIER = 'com.morvanestudios.cloud';
const TITLE = 'Morvane Studios Cloud';
const ORIGIN = 'http://app.localhost';
const INVOKE_KEY = { invokeKey: 'const INVOKE_KEY = "([^"]+)"' };

let wine;
before(async () => { wine = await startScreen(); });
after(async () => { await wine?.stop(); });

function assets() {
  const out = [];
  const walk = (folder) => {
    for (const entry of readdirSync(folder, { withFileTypes: true })) {
      const path = join(folder, entry.name);
      if (entry.isDirectory()) walk(path);
      else out.push('/' + relative(WEB_OUT, path).split(sep).join('/'));
    }
  };
  walk(WEB_OUT);
  return out.sort();
}

const TYPES = { html: 'text/html', css: 'text/css', js: 'text/javascript', png: 'image/png', woff2: 'application/font-woff', txt: 'text/plain' };
const appHeaders = (type) => `access-control-allow-origin: ${ORIGIN}\ncontent-type: ${type}\n`;

test('start-up: options, data folder, settings, filters, scripts before navigation, start URL', async () => {
  const { code, stderr, record } = await runWithStandin(wine, EXE, { script: { closeWhenDone: true }, env: { LC_ALL: 'de_DE.UTF-8' } });
  assert.equal(code, 0, `closing the window ends the process with 0: ${stderr}`);
  assert.deepEqual(calls(record, 'unimplemented'), []);

  const [environment] = calls(record, 'CreateCoreWebView2EnvironmentWithOptions');
  assert.equal(environment.browserExecutableFolder, null);
  assert.equal(environment.envBrowserExecutableFolder, null, 'the shipped install mode sets no fixed runtime');
  assert.equal(environment.options.additionalBrowserArguments,
    '--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection --autoplay-policy=no-user-gesture-required');
  assert.equal(environment.options.language, 'de-DE');
  assert.equal(environment.options.targetCompatibleBrowserVersion, '138.0.3351.48');

  const settings = Object.fromEntries(record.filter((e) => /^put_(Is|Are)/.test(e.call) && e.call !== 'put_IsVisible')
    .map((e) => [e.call, e.value]));
  assert.deepEqual(settings, {
    put_IsStatusBarEnabled: false,
    put_AreDefaultContextMenusEnabled: true,
    put_IsZoomControlEnabled: false,
    put_AreDevToolsEnabled: false,
    put_IsPinchZoomEnabled: false,
  });
  assert.deepEqual(calls(record, 'AddWebResourceRequestedFilterWithRequestSourceKinds').map((e) => e.uri),
    ['http://app.localhost/*', 'http://ipc.localhost/*']);

  const scripts = calls(record, 'AddScriptToExecuteOnDocumentCreated').map((e) => e.script);
  const markers = ['window.chrome && window.chrome.webview', '__internal_on_mousemove__', '__MORVANE__', 'INVOKE_KEY',
    'metadata', 'pattern'];
  markers.forEach((marker, i) => assert.ok(scripts[i].includes(marker), `script ${i + 1} holds ${marker}`));
  assert.ok(scripts[3].includes('"windows"'), 'the sender is told the platform name');
  assert.ok(scripts.some((s) => s.includes('"\\\\"') && s.includes('";"')), 'the path group reports "\\" and ";"');
  assert.ok(record.findLastIndex((e) => e.call === 'AddScriptToExecuteOnDocumentCreated completed') < indexOf(record, 'Navigate'));
  assert.deepEqual(calls(record, 'Navigate').map((e) => e.uri), [`${ORIGIN}/`]);
  const [bounds] = calls(record, 'put_Bounds');
  assert.ok(bounds.bounds[2] > 800 && bounds.bounds[3] > 500, `the web view fills the maximized window: ${bounds.bounds}`);
});

test('the data folder is the identifier inside the local application-data folder', async () => {
  const { record } = await runWithStandin(wine, EXE, { script: { closeWhenDone: true } });
  const [environment] = calls(record, 'CreateCoreWebView2EnvironmentWithOptions');
  assert.match(environment.userDataFolder ?? '(none)',
    new RegExp(`^C:\\\\users\\\\[^\\\\]+\\\\AppData\\\\Local\\\\${IDENTIFIER.replaceAll('.', '\\.')}$`, 'i'));
});

test('app scheme: every embedded asset, the fallbacks, headers in order, any method', async () => {
  const files = assets();
  const extra = [
    ['GET', '/', '/index.html', 'text/html'],
    ['GET', '/index.html/?a=1#top', '/index.html', 'text/html'],
    ['GET', '/404', '/404.html', 'text/html'],
    ['GET', '/index', '/index.html', 'text/html'],
    ['GET', '/no/such/thing.js', '/index.html', 'text/html'],
    ['GET', '/index.txt?_rsc=1', '/index.txt', 'text/plain'],
    ['POST', '/logo.png', '/logo.png', 'image/png'],
  ];
  const steps = [...files.map((path) => ({ request: { uri: ORIGIN + path } })),
    ...extra.map(([method, path]) => ({ request: { method, uri: ORIGIN + path, body: method === 'POST' ? 'ignored' : '' } }))];
  const { code, stderr, record } = await runWithStandin(wine, EXE, { script: { closeWhenDone: true, steps } });
  assert.equal(code, 0, stderr);
  const responses = calls(record, 'response');
  assert.equal(responses.length, steps.length);

  files.forEach((path, i) => {
    const response = responses[i];
    assert.equal(response.status, 200, path);
    assert.equal(response.reason, 'OK');
    assert.equal(response.headers, appHeaders(TYPES[path.split('.').pop()]), path);
    assert.ok(bodyOf(response).equals(readFileSync(join(WEB_OUT, path))), `${path}: the body is the asset`);
  });
  extra.forEach(([, path, served, type], i) => {
    const response = responses[files.length + i];
    assert.equal(response.status, 200, path);
    assert.equal(response.headers, appHeaders(type), path);
    assert.ok(bodyOf(response).equals(readFileSync(join(WEB_OUT, served))), `${path} is answered with ${served}`);
  });
});

test('app scheme: a response the runtime refuses becomes a body-less 400', async () => {
  const { record } = await runWithStandin(wine, EXE, {
    script: { closeWhenDone: true, refuseResponses: true, steps: [{ request: { uri: `${ORIGIN}/` } }] },
  });
  const [response] = calls(record, 'response');
  assert.deepEqual([response.status, response.reason, response.hasBody], [400, 'Bad Request', false]);
});

const invoke = (command, { key = '{{invokeKey}}', origin = ORIGIN, type = 'application/json', method = 'POST' } = {}) => ({
  request: {
    method,
    uri: `http://ipc.localhost/${encodeURIComponent(command)}`,
    headers: [...(origin ? [['Origin', origin]] : []), ['Content-Type', type], ['morvane-invoke-key', key],
      ['morvane-callback', '11'], ['morvane-error', '12']],
    body: '{}',
  },
});

test('command bridge through the IPC scheme and the message channel', async () => {
  const cases = [
    ['granted', invoke('plugin:window|title'), 200, 'application/json', JSON.stringify(TITLE)],
    ['not granted', invoke('plugin:window|set_title'), 400, 'application/json', JSON.stringify('Command plugin:window|set_title not allowed by ACL')],
    ['no such group', invoke('plugin:tray|new'), 400, 'application/json', JSON.stringify('Command plugin:tray|new not allowed by ACL')],
    ['not a plugin key', invoke('hello'), 400, 'application/json', JSON.stringify('Command hello not found')],
    ['remote origin', invoke('plugin:window|title', { origin: 'https://example.com' }), 400, 'application/json', JSON.stringify('Command plugin:window|title not allowed by ACL')],
    ['no origin', invoke('plugin:window|title', { origin: null }), 400, 'text/plain', 'missing Origin header'],
    ['unknown body type', invoke('plugin:window|title', { type: 'text/plain' }), 400, 'text/plain', 'content type text/plain is not implemented'],
    ['GET', invoke('plugin:window|title', { method: 'GET' }), 405, 'text/plain', 'only POST and OPTIONS are allowed'],
    ['wrong invoke key', invoke('plugin:window|title', { key: 'AAAAAAAAAAAAAAAAAAAA' }), 403, null, null],
  ];
  const message = (source) => ({
    message: {
      source,
      text: JSON.stringify({ cmd: 'plugin:window|title', callback: 21, error: 22, options: {}, payload: {}, payloadKind: 'json', invokeKey: '{{invokeKey}}' }),
    },
  });
  const steps = [...cases.map(([, step]) => step), { request: { method: 'OPTIONS', uri: 'http://ipc.localhost/x' } },
    message(`${ORIGIN}/`), { pause: true }, message('https://example.com/')];
  const { code, stderr, record } = await runWithStandin(wine, EXE, { script: { closeWhenDone: true, captures: INVOKE_KEY, steps } });
  assert.equal(code, 0, stderr);
  const responses = calls(record, 'response');

  cases.forEach(([name, , status, type, body], i) => {
    const response = responses[i];
    assert.equal(response.status, status, name);
    if (type) assert.match(response.headers, new RegExp(`^content-type: ${type}$`, 'm'), name);
    assert.match(response.headers, /^access-control-allow-origin: \*$/m, name);
    if (body !== null) assert.equal(bodyOf(response).toString(), body, name);
  });
  const options = responses[cases.length];
  assert.equal(options.status, 200);
  assert.match(options.headers, /^access-control-allow-headers: \*$/m);

  const answers = calls(record, 'ExecuteScript').map((e) => e.script).filter((s) => s.includes('_21') || s.includes('_22'));
  assert.equal(answers.length, 2, answers.join('\n'));
  assert.ok(answers[0].includes('_21') && answers[0].includes(JSON.stringify(TITLE)), answers[0]);
  assert.ok(answers[1].includes('_22') && answers[1].includes('not allowed by ACL'), answers[1]);
});

for (const [name, options, pattern] of [
  ['no loader', { loader: 'none' }, /WebView2Loader\.dll/],
  ['the environment call fails', { script: { environmentResult: '0x80070002' } }, /0x80070002/],
  ['the environment completes with an error', { script: { environmentError: '0x80004005' } }, /0x80004005/],
  ['the controller completes with an error', { script: { controllerError: '0x80004004' } }, /0x80004004/],
]) {
  test(`creation failure: ${name} gives 101 and one line`, async () => {
    expectCreationFailure(await runWithStandin(wine, EXE, options), pattern);
  });
}
