// The offline attendance queue in headless Chromium's own IndexedDB: ms per
// enqueue and per list of ten entries each holding a 180 KB selfie, ms per
// replayed entry against a local service (upload, answer, and the today
// snapshot a 409 asks for), and the bytes the database grows by per entry.
//
//   node bench/offline-queue.mjs [rounds]
// Uses /usr/bin/chromium (or WIRASTA_CHROMIUM) and the service binary of the
// test build (or WIRASTA_SERVICE_BIN), started on port 18797 with the demo.
import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = fileURLToPath(new URL('..', import.meta.url));
const rounds = Number(process.argv[2] ?? 5);
const executablePath = process.env.WIRASTA_CHROMIUM ?? '/usr/bin/chromium';
const serviceBin = process.env.WIRASTA_SERVICE_BIN ?? `${root}build/test/service/wirasta-service`;
const servicePort = 18797;
const serviceOrigin = `http://127.0.0.1:${servicePort}`;
// A secure context (crypto.subtle), answered by the page's routes; nothing listens there.
const pageOrigin = 'http://localhost:4199';
// A Monday, 06:05 in Jakarta.
const serviceNow = '2026-03-15T23:05:00.000Z';

// One ES module per entry, built with the project's own settings, the service's origin built in.
process.env.WIRASTA_API_ORIGIN = serviceOrigin;
const { build } = await import('vite');
const output = await build({
  root,
  logLevel: 'silent',
  build: {
    write: false,
    minify: false,
    lib: {
      entry: {
        queue: 'features/attendance/offline-queue.ts',
        sender: 'features/attendance/queue-sender.ts',
        token: 'core/token-store.ts',
      },
      formats: ['es'],
    },
  },
});
const files = new Map((Array.isArray(output) ? output : [output]).flatMap((o) => o.output).map((f) => [f.fileName, f.code ?? f.source]));

const service = spawn(
  serviceBin,
  ['--port', String(servicePort), '--db', ':memory:', '--seed-demo', '--now', serviceNow, '--cors-origin', pageOrigin],
  { stdio: ['ignore', 'ignore', 'ignore'] },
);
const stopService = () => service.kill('SIGTERM');

async function waitForService() {
  for (let i = 0; i < 100; i += 1) {
    try {
      if ((await fetch(`${serviceOrigin}/healthz`)).ok) return;
    } catch {
      // Not listening yet.
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`bench: the service at ${serviceOrigin} did not come up`);
}

// The page's document comes from a route, which Chromium does not count as
// loopback, so its calls to the loopback service need the check switched off.
const browser = await chromium.launch({
  executablePath,
  args: ['--no-sandbox', '--disable-gpu', '--disable-features=LocalNetworkAccessChecks'],
});
try {
  await waitForService();
  const page = await browser.newPage();
  await page.route(`${pageOrigin}/**`, (route) => {
    const name = new URL(route.request().url()).pathname.slice(1);
    const code = files.get(name);
    return code !== undefined
      ? route.fulfill({ contentType: 'text/javascript', body: code })
      : route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>bench</title>' });
  });
  await page.goto(`${pageOrigin}/`);
  const results = await page.evaluate(
    async ({ rounds, serviceOrigin, serviceNow }) => {
      const queue = await import('/queue.js');
      const { clockQueueSender } = await import('/sender.js');
      const { tokenStore } = await import('/token.js');

      // A noise JPEG just under 180 000 bytes: the largest photo the clock flow stores.
      const canvas = document.createElement('canvas');
      const context = canvas.getContext('2d');
      let photo = null;
      for (let side = 700; side > 100 && !photo; side -= 10) {
        canvas.width = side;
        canvas.height = side;
        const image = context.createImageData(side, side);
        for (let i = 0; i < image.data.length; i += 1) image.data[i] = i % 4 === 3 ? 255 : (Math.random() * 256) | 0;
        context.putImageData(image, 0, 0);
        const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', 0.9));
        if (blob.size <= 180_000 && blob.size >= 170_000) photo = blob;
      }
      if (!photo) throw new Error('bench: no photo of about 180 KB');
      const checksum = await queue.photoChecksum(photo);

      const signIn = await fetch(`${serviceOrigin}/api/auth/sign-in/email`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify({ email: 'kasir@wirasta.test', password: 'wirasta123' }),
      });
      tokenStore.setToken(signIn.headers.get('set-auth-token'));
      const me = await (await fetch(`${serviceOrigin}/api/me`, { headers: { Authorization: `Bearer ${tokenStore.getToken()}` } })).json();
      const organizationId = me.activeOrganizationId;
      const employeeId = me.employee.id;

      // The queue creates its store on first use; a second handle for the bench's own writes.
      await queue.listQueue(organizationId, employeeId);
      const db = await new Promise((resolve, reject) => {
        const open = indexedDB.open('wirasta-offline', 1);
        open.onsuccess = () => resolve(open.result);
        open.onerror = () => reject(open.error);
      });
      const clear = () =>
        new Promise((resolve) => {
          const tx = db.transaction('attendanceQueue', 'readwrite');
          tx.objectStore('attendanceQueue').clear();
          tx.oncomplete = resolve;
        });
      const entry = (i, scope) => ({
        id: crypto.randomUUID(),
        organizationId,
        employeeId: scope,
        eventType: 'clock_in',
        // The service's day, so that the 409s are recognised as already held.
        deviceAt: new Date(Date.parse(serviceNow) + 60_000 + i).toISOString(),
        latitude: -6.2146,
        longitude: 106.9003,
        accuracyM: 8 + i,
        photo,
        photoChecksum: checksum,
      });
      const usage = async () => (await navigator.storage.estimate()).usage ?? 0;
      const time = async (work) => {
        const start = performance.now();
        await work();
        return performance.now() - start;
      };

      const enqueueMs = [];
      const listMs = [];
      const replayMs = [];
      let bytesPerEntry = 0;
      for (let round = 0; round < rounds; round += 1) {
        await clear();
        const before = await usage();
        // Ten people's clock-ins: one live entry per action and person.
        for (let i = 0; i < 10; i += 1) enqueueMs.push(await time(() => queue.enqueue(entry(i, `bench-${i}`))));
        bytesPerEntry = Math.max(bytesPerEntry, ((await usage()) - before) / 10);
        for (let i = 0; i < 10; i += 1) listMs.push(await time(() => queue.listQueue(organizationId, `bench-${i}`)));

        // Ten entries of the signed-in employee, stored as an earlier run left
        // them: the first is recorded, the rest meet the 409 of a day
        // already clocked in and are found held by the today snapshot.
        await clear();
        const tx = db.transaction('attendanceQueue', 'readwrite');
        for (let i = 0; i < 10; i += 1) {
          tx.objectStore('attendanceQueue').put({
            ...entry(i, employeeId),
            retryCount: 0,
            lastError: null,
            createdAt: new Date(Date.now() + i).toISOString(),
            status: 'pending',
          });
        }
        await new Promise((resolve) => (tx.oncomplete = resolve));
        let sent = 0;
        const ms = await time(async () => {
          sent = await queue.replayQueue(organizationId, employeeId, clockQueueSender);
        });
        if (sent !== 10) throw new Error(`bench: replay sent ${sent} of 10`);
        const left = await queue.listQueue(organizationId, employeeId);
        if (left.length !== 0) throw new Error(`bench: ${left.length} entries left after the replay: ${left[0].lastError}`);
        replayMs.push(ms / 10);
      }
      return { enqueueMs, listMs, replayMs, bytesPerEntry, photoBytes: photo.size };
    },
    { rounds, serviceOrigin, serviceNow },
  );

  const stat = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];
    return `p50 ${at(0.5).toFixed(2).padStart(7)} ms  p90 ${at(0.9).toFixed(2).padStart(7)} ms  (${values.length} samples)`;
  };
  console.log(`Chromium ${browser.version()}, photo ${results.photoBytes} bytes, ${rounds} rounds of 10 entries`);
  console.log(`enqueue            ${stat(results.enqueueMs)}`);
  console.log(`list (10 stored)   ${stat(results.listMs)}`);
  console.log(`replay, per entry  ${stat(results.replayMs)}`);
  console.log(`stored bytes per entry: ${Math.round(results.bytesPerEntry)} (storage estimate)`);
} finally {
  await browser.close();
  stopService();
}
