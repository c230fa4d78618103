import { readFile } from 'node:fs/promises';
import path from 'node:path';
import esbuild from 'esbuild';
import postcss from 'postcss';
import tailwindcss from 'tailwindcss';

// Class names are taken only from string literals of the sources, so words in comments never
// turn into rules.
function classCandidates(source) {
  const code = source.replace(/\/\*[\s\S]*?\*\//g, ' ').replace(/(^|[^:'"`])\/\/.*$/gm, '$1');
  const strings = code.match(/'[^'\n]*'|"[^"\n]*"|`[^`]*`/g) || [];
  return strings.flatMap((literal) => literal.slice(1, -1).split(/\$\{[^}]*\}|\s+/)).filter(Boolean);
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

export const __test = { classCandidates };
