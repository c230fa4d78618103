// The outline both documents share: character set, viewport, the stylesheet, the page's module
// scripts (async, so none holds up parsing), titles and description, then the pre-rendered body.
const escapeAttribute = (value) => value.replace(/&/g, '&amp;').replace(/"/g, '&quot;');
const escapeText = (value) => value.replace(/&/g, '&amp;').replace(/</g, '&lt;');

export function writeDocument({ stylesheet, scripts, titles, description, bodyClass, body }) {
  const head = [
    '<meta charSet="utf-8"/>',
    '<meta name="viewport" content="width=device-width, initial-scale=1"/>',
    `<link rel="stylesheet" href="${escapeAttribute(stylesheet)}"/>`,
    ...scripts.map((src) => `<script type="module" src="${escapeAttribute(src)}" async=""></script>`),
    ...titles.map((title) => `<title>${escapeText(title)}</title>`),
    `<meta name="description" content="${escapeAttribute(description)}"/>`,
  ].join('');
  const html = `<!DOCTYPE html><html lang="en"><head>${head}</head><body class="${escapeAttribute(bodyClass)}">${body}</body></html>`;
  if (/[^\x20-\x7e]/.test(html)) throw new Error('document holds characters outside printable ASCII');
  return html;
}
