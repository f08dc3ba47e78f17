// Browser end to end: the test builds of the interface (desktop target on
// 4173, the one the test host embeds; phone target on 4174) against the local development service on 18787,
// in Debian's Chromium. Run `scripts/build.sh test` and the phone-target
// build first (scripts/test.sh does both). WIRASTA_SERVICE_BIN points at a
// service binary built elsewhere.
import { defineConfig } from '@playwright/test';
import { serviceNow } from './service-clock';

const root = new URL('..', import.meta.url).pathname;
const service = process.env.WIRASTA_SERVICE_BIN ?? 'build/test/service/wirasta-service';

const chromium = {
  browserName: 'chromium' as const,
  launchOptions: {
    executablePath: '/usr/bin/chromium',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      // A test pattern stands in for the camera, and camera prompts are granted.
      '--use-fake-device-for-media-stream',
      '--use-fake-ui-for-media-stream',
    ],
  },
};

// Both previews serve the same project, which Vite's command lock would refuse.
export default defineConfig({
  testDir: 'browser',
  outputDir: `${root}test-results/e2e`,
  // Tests share the service's database but each makes its own records (or
  // only reads the demo's), so they run side by side, one worker per core.
  workers: 2,
  fullyParallel: true,
  // Room for the accessibility check, which runs axe twice on every screen a test reaches.
  timeout: 60_000,
  expect: { timeout: 10_000 },
  reporter: [['list']],
  use: {
    ...chromium,
    locale: 'id-ID',
    timezoneId: 'Asia/Jakarta',
    screenshot: 'only-on-failure',
    trace: 'off',
  },
  projects: [
    // A test tagged with the other project's name is not even listed.
    {
      name: 'desktop',
      grepInvert: /@phone\b/,
      use: { baseURL: 'http://127.0.0.1:4173', viewport: { width: 1440, height: 900 } },
    },
    {
      name: 'phone',
      grepInvert: /@desktop\b/,
      use: { baseURL: 'http://127.0.0.1:4174', viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
    },
  ],
  webServer: [
    {
      command: `${service} --port 18787 --db :memory: --seed-demo --now ${serviceNow} --password-cost minimum`,
      cwd: root,
      url: 'http://127.0.0.1:18787/healthz',
      reuseExistingServer: false,
      timeout: 30_000,
    },
    {
      command: 'npx vite preview --outDir build/test/shell/ui --port 4173 --bypass-lock',
      cwd: root,
      url: 'http://127.0.0.1:4173',
      reuseExistingServer: false,
      timeout: 30_000,
    },
    {
      command: 'npx vite preview --outDir build/test-android/ui --port 4174 --bypass-lock',
      cwd: root,
      url: 'http://127.0.0.1:4174',
      reuseExistingServer: false,
      timeout: 30_000,
    },
  ],
});
