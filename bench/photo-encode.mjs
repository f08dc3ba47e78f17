// Milliseconds and bytes per 1280×720 camera frame through the photo
// encoding ladder, in headless Chromium (the same canvas and JPEG encoder a
// web view uses). Three synthetic frames: a smooth scene, a textured one and
// pure noise (the worst case, which walks down the whole ladder).
//
//   node bench/photo-encode.mjs [rounds]
// Uses /usr/bin/chromium, or the browser named by WIRASTA_CHROMIUM.
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { createServer } from 'vite';

const root = fileURLToPath(new URL('..', import.meta.url));
const rounds = Number(process.argv[2] ?? 30);
const executablePath = process.env.WIRASTA_CHROMIUM ?? '/usr/bin/chromium';

// Vite turns the module into plain JavaScript; the page imports it from a routed address.
const vite = await createServer({ root, configFile: false, logLevel: 'silent', server: { middlewareMode: true }, appType: 'custom' });
const encodeModule = (await vite.transformRequest('/core/device/encode-photo.ts'))?.code;
await vite.close();
if (!encodeModule) throw new Error('bench: could not load core/device/encode-photo.ts');

const browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--disable-gpu'] });
try {
  const page = await browser.newPage();
  await page.route('http://bench.local/**', (route) =>
    route.request().url().endsWith('.js')
      ? route.fulfill({ contentType: 'text/javascript', body: encodeModule })
      : route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>bench</title>' }),
  );
  await page.goto('http://bench.local/');
  const results = await page.evaluate(async (rounds) => {
    const { encodeByLadder, canvasEncoder } = await import('http://bench.local/encode-photo.js');
    const frame = (kind) => {
      const canvas = document.createElement('canvas');
      canvas.width = 1280;
      canvas.height = 720;
      const context = canvas.getContext('2d');
      const gradient = context.createLinearGradient(0, 0, 1280, 720);
      gradient.addColorStop(0, '#8aa4c8');
      gradient.addColorStop(1, '#d9c3a5');
      context.fillStyle = gradient;
      context.fillRect(0, 0, 1280, 720);
      context.fillStyle = '#c58f6b';
      context.beginPath();
      context.ellipse(640, 380, 190, 250, 0, 0, Math.PI * 2);
      context.fill();
      if (kind === 'smooth') return canvas;
      const image = context.getImageData(0, 0, 1280, 720);
      let seed = 7;
      const random = () => ((seed = (seed * 1103515245 + 12345) & 0x7fffffff) / 0x7fffffff);
      const amount = kind === 'noise' ? 255 : 40;
      for (let i = 0; i < image.data.length; i += 4) {
        for (let c = 0; c < 3; c += 1) {
          const value = kind === 'noise' ? random() * 255 : image.data[i + c] + (random() - 0.5) * amount;
          image.data[i + c] = Math.max(0, Math.min(255, value));
        }
      }
      context.putImageData(image, 0, 0);
      return canvas;
    };
    const out = [];
    for (const kind of ['smooth', 'textured', 'noise']) {
      const source = frame(kind);
      const encode = canvasEncoder(source);
      let tries = 0;
      const counting = (size, quality) => {
        tries += 1;
        return encode(size, quality);
      };
      for (let warm = 0; warm < 5; warm += 1) await encodeByLadder({ width: 1280, height: 720 }, encode);
      const times = [];
      let bytes = 0;
      tries = 0;
      for (let round = 0; round < rounds; round += 1) {
        const start = performance.now();
        const photo = await encodeByLadder({ width: 1280, height: 720 }, counting);
        times.push(performance.now() - start);
        bytes = photo.size;
      }
      times.sort((a, b) => a - b);
      out.push({
        kind,
        p50: times[Math.floor(times.length / 2)],
        p90: times[Math.floor(times.length * 0.9)],
        bytes,
        steps: tries / rounds,
      });
    }
    return out;
  }, rounds);
  console.log(`Chromium ${browser.version()}, 1280×720 frame, ${rounds} rounds each after five warm-up rounds`);
  for (const { kind, p50, p90, bytes, steps } of results) {
    console.log(
      `${kind.padEnd(9)} p50 ${p50.toFixed(1).padStart(6)} ms  p90 ${p90.toFixed(1).padStart(6)} ms  ${String(bytes).padStart(7)} bytes  ${steps} ladder step(s)`,
    );
  }
} finally {
  await browser.close();
}
