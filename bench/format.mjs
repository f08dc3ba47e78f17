// Time per call of the hot formatting helpers over 100 000 calls each.
// Run: node bench/format.mjs  (loads the TypeScript modules through Vite's
// module runner, so no build step and no extra dependency).
import { fileURLToPath } from 'node:url';
import { runnerImport } from 'vite';

const root = fileURLToPath(new URL('..', import.meta.url));
const load = async (path) => (await runnerImport(path, { root, configFile: false, logLevel: 'silent' })).module;

const { formatRupiah } = await load('/core/money.ts');
const { formatDateTime, zonedInputToInstant } = await load('/core/datetime.ts');

const CALLS = 100_000;
const WARM_UP = 10_000;

const amounts = Array.from({ length: 1024 }, (_, i) => (i * 7_919_113) % 9_000_000_000 - 1_000_000);
const instants = Array.from({ length: 1024 }, (_, i) => new Date(Date.UTC(2025, 0, 1) + i * 3_601_000).toISOString());
const wallTimes = instants.map((iso) => iso.slice(0, 16));
const zones = ['Asia/Jakarta', 'Asia/Makassar', 'Asia/Jayapura', 'Europe/Berlin'];

function measure(name, call) {
  let sink = 0;
  for (let i = 0; i < WARM_UP; i += 1) sink += call(i)?.length ?? 0;
  const start = process.hrtime.bigint();
  for (let i = 0; i < CALLS; i += 1) sink += call(i)?.length ?? 0;
  const elapsed = Number(process.hrtime.bigint() - start);
  const perCall = elapsed / CALLS;
  console.log(`${name.padEnd(40)} ${perCall.toFixed(0).padStart(7)} ns/call  (${(elapsed / 1e6).toFixed(1)} ms for ${CALLS} calls, checksum ${sink})`);
}

console.log(`node ${process.version}, ${CALLS} calls each after ${WARM_UP} warm-up calls`);
measure('formatRupiah', (i) => formatRupiah(amounts[i & 1023]));
measure('formatDateTime with a zone', (i) => formatDateTime(instants[i & 1023], zones[i & 3]));
measure('zonedInputToInstant', (i) => zonedInputToInstant(wallTimes[i & 1023], zones[i & 3]));
