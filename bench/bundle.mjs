// Brotli bytes (maximum quality, as the desktop host embeds them) of the
// interface build: the entry chunk, everything the sign-in screen loads, and
// each lazily loaded area beyond what the entry already brought.
// Run: node bench/bundle.mjs  (builds the desktop target into build/bench/ui
// with a manifest first; pass --no-build to measure the last build again).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants } from 'node:zlib';

const root = fileURLToPath(new URL('..', import.meta.url));
const outDir = join(root, 'build/bench/ui');

if (!process.argv.includes('--no-build')) {
  process.env.WIRASTA_UI_OUT = outDir;
  const { build } = await import('vite');
  await build({ root, logLevel: 'warn', build: { manifest: true } });
}

const manifest = JSON.parse(readFileSync(join(outDir, '.vite/manifest.json'), 'utf8'));

const sizes = new Map();
function brotliBytes(file) {
  if (!sizes.has(file)) {
    const data = readFileSync(join(outDir, file));
    const packed = brotliCompressSync(data, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
        [constants.BROTLI_PARAM_SIZE_HINT]: data.length,
      },
    });
    sizes.set(file, packed.length);
  }
  return sizes.get(file);
}

/** The files a chunk needs before it runs: itself, its style sheets, its static imports, transitively. */
function closure(key, files = new Set()) {
  const chunk = manifest[key];
  if (!chunk || files.has(chunk.file)) return files;
  files.add(chunk.file);
  for (const css of chunk.css ?? []) files.add(css);
  for (const imported of chunk.imports ?? []) closure(imported, files);
  return files;
}

const total = (files) => [...files].reduce((sum, file) => sum + brotliBytes(file), 0);
const kb = (bytes) => `${(bytes / 1024).toFixed(1).padStart(7)} KB`;
const keyOf = (source) => {
  const key = Object.keys(manifest).find((name) => manifest[name].src === source);
  if (!key) throw new Error(`${source} is not in the build`);
  return key;
};

const entryKey = keyOf('index.html');
const entryFiles = closure(entryKey);
const entryScript = manifest[entryKey].file;
const signIn = closure(keyOf('core/session/login-screen.tsx'), new Set(entryFiles));

console.log(`entry chunk (${entryScript})`.padEnd(52), kb(brotliBytes(entryScript)));
console.log('entry with its imports and style sheet'.padEnd(52), kb(total(entryFiles)));
console.log('sign-in screen (/login, without fonts)'.padEnd(52), kb(total(signIn)));

// Each lazily loaded module, by area (features/<area>, console, core/<folder>):
// what it adds beyond the entry.
const areas = new Map();
for (const [key, chunk] of Object.entries(manifest)) {
  if (!chunk.isDynamicEntry || !chunk.src) continue;
  const parts = chunk.src.split('/');
  const area = parts[0] === 'features' || parts[0] === 'core' ? parts.slice(0, 2).join('/') : parts[0];
  const files = areas.get(area) ?? new Set();
  for (const file of closure(key)) if (!entryFiles.has(file)) files.add(file);
  areas.set(area, files);
}
console.log('lazy areas, beyond the entry:');
for (const [area, files] of [...areas].sort(([a], [b]) => a.localeCompare(b))) {
  console.log(`  ${area}`.padEnd(52), kb(total(files)));
}
const features = [...areas.keys()].filter((area) => area.startsWith('features/'));
if (features.length === 0) console.log('  (no feature chunks yet)');
