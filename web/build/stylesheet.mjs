import { readFile } from 'node:fs/promises';
import path from 'node:path';
import esbuild from 'esbuild';
import postcss from 'postcss';
import tailwindcss from 'tailwindcss';

// Class names are taken only from string literals of the sources, so words in comments never
// turn into rules.
function classCandidates(source) {
  const code = source.replace(/\/\*[\s\S]*?\*\//g, ' ').replace(/(^|[^:'"`])\/\/.*$/gm, '$1');
  const quoted = code.match(/'[^'\n]*'|"[^"\n]*"/g) || [];
  const templates = (code.match(/`[^`]*`/g) || []).map((t) => t.replace(/\$\{[^}]*\}/g, ' '));
  return [...quoted, ...templates].flatMap((literal) => literal.slice(1, -1).split(/\s+/)).filter(Boolean);
}

// Class names in `html` that the stylesheet has no rule for (`exempt` names are styled elsewhere).
export function unstyledClasses(html, css, exempt = []) {
  const used = new Set((html.match(/ class="[^"]*"/g) || []).flatMap((a) => a.slice(8, -1).split(' ')));
  const selectors = css.replace(/\{[^{}]*\}/g, ' ');
  const styled = (name) => {
    const escaped = name.replace(/[^a-zA-Z0-9_-]/g, (c) => `\\${c}`);
    // A leading digit is written as a code point escape, with or without the closing space.
    const forms = /^\d/.test(escaped) ? [`\\3${escaped[0]} ${escaped.slice(1)}`, `\\3${escaped}`] : [escaped];
    return forms.some((form) => selectors.includes(`.${form}`));
  };
  return [...used].filter((name) => name && !exempt.includes(name) && !styled(name));
}

// The generator writes the composition defaults ahead of the reset; the stylesheet keeps the
// reset first, then the defaults, then the utilities.
const defaultsAfterReset = {
  postcssPlugin: 'defaults-after-reset',
  Once(root) {
    const isDefaults = (node) =>
      node.type === 'rule' && /^(\*, ::before, ::after|::backdrop)$/.test(node.selector) &&
      node.nodes.every((decl) => decl.type === 'decl' && decl.prop.startsWith('--tw-'));
    let resetEnd = null;
    root.walkRules((rule) => {
      if (rule.selector === '[hidden]') resetEnd = rule;
    });
    if (!resetEnd) throw new Error('reset not found in the generated stylesheet');
    const defaults = root.nodes.filter(isDefaults);
    for (const rule of defaults.reverse()) resetEnd.after(rule.remove());
  },
};

export async function buildStylesheet({ webDir, fontFaces, extraClasses }) {
  const theme = await readFile(path.join(webDir, 'src/styles/theme.css'), 'utf8');
  const config = {
    content: {
      files: [path.join(webDir, 'src/page/**/*.{js,jsx}')],
      extract: { js: classCandidates, jsx: classCandidates },
    },
    safelist: extraClasses,
    theme: { extend: {} },
    plugins: [],
  };
  const result = await postcss([tailwindcss(config), defaultsAfterReset]).process(`${fontFaces}\n${theme}`, { from: undefined });
  const minified = await esbuild.transform(result.css, { loader: 'css', minify: true, legalComments: 'none' });
  return minified.code.trim();
}

