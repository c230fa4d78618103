import { createHash } from 'node:crypto';
import path from 'node:path';
import esbuild from 'esbuild';

// The page's scripts, one native ES module per role. Each role imports the others by their
// final URL, so the browser's module map loads and runs every file once, in any arrival order.
export const ROLES = [
  { name: 'framework', entry: 'src/app/framework.js' },
  { name: 'icons-solid', entry: 'src/icons/solid.js' },
  { name: 'icons-line', entry: 'src/icons/line.js' },
  { name: 'router', entry: 'src/app/router.jsx' },
  { name: 'components', entry: 'src/components/index.js' },
  { name: 'page', entry: 'src/page/index.js' },
  { name: 'entry', entry: 'src/app/entry.jsx' },
];

const FRAMEWORK_IMPORTS = new Set(['preact', 'preact/hooks', 'preact/jsx-runtime']);
export const CHUNK_DIR = '/_app/static/chunks';

export const contentHash = (bytes, length = 16) => createHash('sha256').update(bytes).digest('hex').slice(0, length);

// Resolves "@app/<role>" to the role's source (for bundling it) or its URL (for importing it).
function rolesPlugin(webDir, urls, self) {
  return {
    name: 'roles',
    setup(build) {
      build.onResolve({ filter: /^@app\// }, (args) => {
        const name = args.path.slice('@app/'.length);
        const role = ROLES.find((r) => r.name === name);
        if (!role) return { errors: [{ text: `unknown module ${args.path}` }] };
        if (urls && name !== self) {
          if (!urls[name]) return { errors: [{ text: `${self} needs ${name}, which is built later` }] };
          return { path: urls[name], external: true };
        }
        return { path: path.join(webDir, role.entry) };
      });
      if (urls && self !== 'framework') {
        build.onResolve({ filter: /^preact(\/hooks|\/jsx-runtime)?$/ }, (args) =>
          FRAMEWORK_IMPORTS.has(args.path) ? { path: urls.framework, external: true } : undefined);
      }
    },
  };
}

const common = {
  bundle: true,
  format: 'esm',
  jsx: 'automatic',
  jsxImportSource: 'preact',
  legalComments: 'none',
  write: false,
  logLevel: 'warning',
  define: { 'process.env.NODE_ENV': '"production"' },
};

// Builds every role in dependency order; returns [{ name, url, code }].
export async function buildScripts(webDir) {
  const urls = {};
  const chunks = [];
  for (const role of ROLES) {
    const result = await esbuild.build({
      ...common,
      entryPoints: [path.join(webDir, role.entry)],
      platform: 'browser',
      target: 'es2020',
      minify: true,
      plugins: [rolesPlugin(webDir, urls, role.name)],
      outfile: 'out.js',
    });
    const code = result.outputFiles[0].text;
    const url = `${CHUNK_DIR}/${role.name}-${contentHash(code)}.js`;
    urls[role.name] = url;
    chunks.push({ name: role.name, url, code });
  }
  return chunks;
}

// A node module that renders the page and the not-found screen to markup at build time.
export async function buildPrerenderer(webDir, outfile) {
  await esbuild.build({
    ...common,
    write: true,
    entryPoints: [path.join(webDir, 'build/prerender.jsx')],
    platform: 'node',
    target: 'node20',
    plugins: [rolesPlugin(webDir, null, null)],
    outfile,
  });
}
