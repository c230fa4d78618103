import { hydrate, render } from 'preact';
import { startRouter } from '@app/router';
import { ApplicationError } from './ApplicationError.jsx';
import { DocumentBody, PAYLOAD_ID } from './Document.jsx';
import { NotFoundScreen } from './NotFoundScreen.jsx';

// Application entry: once the document is parsed, read its page data, load the page module it
// names and bind that page to the pre-rendered markup.

const PAGE_LOAD_TIMEOUT_MS = 120000;

function documentParsed() {
  if (document.readyState !== 'loading') return Promise.resolve();
  return new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve, { once: true }));
}

function loadPage(reference) {
  if (reference === 'not-found') return Promise.resolve(NotFoundScreen);
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`loading ${reference} timed out`)), PAGE_LOAD_TIMEOUT_MS);
  });
  return Promise.race([import(reference), timeout])
    .then((module) => module.default)
    .finally(() => clearTimeout(timer));
}

function showApplicationError(error) {
  console.error(error);
  document.body.replaceChildren();
  render(<ApplicationError />, document.body);
}

async function start() {
  await documentParsed();
  const payloadText = document.getElementById(PAYLOAD_ID).textContent;
  const payload = JSON.parse(payloadText);
  startRouter(payload);
  let page;
  try {
    page = await loadPage(payload.page);
  } catch (error) {
    return showApplicationError(error);
  }
  hydrate(<DocumentBody page={page} payloadText={payloadText} />, document.body);
  performance.mark('app-interactive');
}

start();
