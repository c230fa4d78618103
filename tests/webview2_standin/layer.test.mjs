// The WebView2 layer on its own, in a bare window with echoing scheme handlers (layer_probe.cpp),
// against the stand-in loader under Wine.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { bodyOf, calls, expectCreationFailure, indexOf, runWithStandin, startScreen } from './standin_run.mjs';

const PROBE = process.env.MORVANE_LAYER_PROBE;
let wine;
before(async () => { wine = await startScreen(); });
after(async () => { await wine?.stop(); });

test('creation runs environment, controller, settings, schemes, scripts, drop handler, navigation in order', async () => {
  const { code, record } = await runWithStandin(wine, PROBE, {
    script: { closeWhenDone: true },
    env: { PROBE_DATA_FOLDER: 'C:\\probe\\data' },
  });
  assert.equal(code, 0);
  assert.deepEqual(calls(record, 'unimplemented'), []);

  const [environment] = calls(record, 'CreateCoreWebView2EnvironmentWithOptions');
  assert.equal(environment.browserExecutableFolder, null);
  assert.equal(environment.userDataFolder, 'C:\\probe\\data');
  assert.deepEqual(environment.options, {
    additionalBrowserArguments: '--probe-argument',
    language: 'de-DE',
    targetCompatibleBrowserVersion: '138.0.3351.48',
    allowSingleSignOnUsingOSPrimaryAccount: false,
    answers: {
      IUnknown: true,
      ICoreWebView2EnvironmentOptions: true,
      ICoreWebView2EnvironmentOptions2: false,
      ICoreWebView2EnvironmentOptions3: false,
      ICoreWebView2EnvironmentOptions4: false,
    },
  });

  const settings = Object.fromEntries(record.filter((e) => e.call.startsWith('put_I') || e.call.startsWith('put_A'))
    .map((e) => [e.call, e.value]));
  assert.deepEqual(settings, {
    put_IsVisible: true,
    put_IsStatusBarEnabled: false,
    put_AreDefaultContextMenusEnabled: true,
    put_IsZoomControlEnabled: false,
    put_AreDevToolsEnabled: false,
    put_IsPinchZoomEnabled: false,
    put_AllowExternalDrop: false,
  });
  const [bounds] = calls(record, 'put_Bounds');
  assert.ok(bounds.bounds[2] > 0 && bounds.bounds[3] > 0, 'the web view fills a non-empty client area');

  assert.deepEqual(calls(record, 'AddWebResourceRequestedFilterWithRequestSourceKinds').map((e) => [e.uri, e.context, e.kinds]), [
    ['http://app.localhost/*', 0, 0xFFFFFFFF],
    ['http://ipc.localhost/*', 0, 0xFFFFFFFF],
    ['http://never.localhost/*', 0, 0xFFFFFFFF],
  ]);
  assert.deepEqual(calls(record, 'AddScriptToExecuteOnDocumentCreated').map((e) => e.script), ['first();', 'second();', 'third();']);

  const order = ['environment completion', 'controller completion', 'get_Settings', 'add_WebResourceRequested',
    'add_WebMessageReceived', 'AddScriptToExecuteOnDocumentCreated', 'put_AllowExternalDrop', 'Navigate']
    .map((name) => indexOf(record, name));
  assert.deepEqual(order, [...order].sort((a, b) => a - b), `creation order: ${order}`);
  const lastScriptDone = record.findLastIndex((e) => e.call === 'AddScriptToExecuteOnDocumentCreated completed');
  assert.ok(lastScriptDone < indexOf(record, 'Navigate'), 'navigation waits until every script is in');
  assert.deepEqual(calls(record, 'Navigate').map((e) => e.uri), ['http://app.localhost/']);
  assert.ok(indexOf(record, 'Close') > indexOf(record, 'steps done'), 'the controller is closed with the window');
});

test('requests reach the handlers in scheme form and their answers come back, at once or later', async () => {
  const { code, record } = await runWithStandin(wine, PROBE, {
    script: {
      closeWhenDone: true,
      steps: [
        { request: { method: 'GET', uri: 'http://app.localhost/a/http://app.localhost/b?q#f', headers: [['Accept', '*/*'], ['X-Two', '2']] } },
        { request: { method: 'POST', uri: 'http://ipc.localhost/plugin%3Aapp%7Cversion', headers: [['Origin', 'http://app.localhost']], bodyBase64: Buffer.from([0, 255, 10]).toString('base64') } },
        { request: { method: 'GET', uri: 'http://never.localhost/' } },
        { message: { source: 'http://app.localhost/page', text: '{"cmd":1}' } },
      ],
    },
  });
  assert.equal(code, 0);
  const responses = calls(record, 'response');
  assert.equal(responses.length, 3);

  const [app, ipc, never] = responses;
  assert.equal(app.deferred, false, 'an answer given at once needs no deferral');
  assert.equal(app.status, 201);
  assert.equal(app.headers, 'access-control-allow-origin: http://app.localhost\nx-mixed-case: kept\n');
  assert.equal(bodyOf(app).toString(), 'GET app://localhost/a/app://localhost/b?q#f\nAccept=*/*\nX-Two=2\n');

  assert.equal(ipc.deferred, true, 'an answer from another thread completes a deferral');
  assert.deepEqual(bodyOf(ipc), Buffer.concat([Buffer.from('POST ipc://localhost/plugin%3Aapp%7Cversion\nOrigin=http://app.localhost\n'), Buffer.from([0, 255, 10])]));

  assert.equal(never.status, 400, 'a responder dropped unanswered closes the request');
  assert.equal(bodyOf(never).toString(), 'request dropped');

  const scripts = calls(record, 'ExecuteScript').map((e) => e.script);
  assert.ok(scripts.includes(`answer({"cmd":1}, 'http://app.localhost/page')`), scripts.join('\n'));
  assert.ok(scripts.includes(`starting('http://app.localhost/')`));
  assert.ok(scripts.includes(`loaded('http://app.localhost/')`));
});

test('a response the runtime refuses becomes a body-less 400', async () => {
  const { record } = await runWithStandin(wine, PROBE, {
    script: { closeWhenDone: true, refuseResponses: true, steps: [{ request: { uri: 'http://app.localhost/' } }] },
  });
  const [response] = calls(record, 'response');
  assert.equal(response.status, 400);
  assert.equal(response.reason, 'Bad Request');
  assert.equal(response.hasBody, false);
});

// Every way creation can fail ends the process with 101 and one readable line.
for (const [name, options, pattern] of [
  ['no loader', { loader: 'none' }, /WebView2 loader \(WebView2Loader\.dll\) was not found/],
  ['a loader in the current folder only', { loader: 'current-folder' }, /WebView2 loader \(WebView2Loader\.dll\) was not found/],
  ['the environment call fails', { script: { environmentResult: '0x80070002' } }, /environment could not be created: .*0x80070002/],
  ['the environment completes with an error', { script: { environmentError: '0x80004005' } }, /environment could not be created: .*0x80004005/],
  ['the controller completes with an error', { script: { controllerError: '0x80004004' } }, /controller could not be created: .*0x80004004/],
  ['a page script cannot be added', { script: { scriptError: '0x8000FFFF' } }, /page script could not be added: .*0x8000FFFF/],
]) {
  test(`creation failure: ${name}`, async () => {
    expectCreationFailure(await runWithStandin(wine, PROBE, options), pattern);
  });
}
