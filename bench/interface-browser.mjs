// The interface in headless Chromium for the render benches: the desktop
// test build (build/test/shell/ui, or the build in the folder named by
// WIRASTA_BENCH_UI, to compare two versions) served from memory at http://bench.local,
// signed in with a stand-in token, and the service's answers played from
// `answer(url)` (a value sent as JSON, or a string that already is JSON), so
// a bench measures only the interface.
// Uses /usr/bin/chromium, or the browser named by WIRASTA_CHROMIUM.
import { readFile } from 'node:fs/promises';
import { extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const ui = process.env.WIRASTA_BENCH_UI ?? join(fileURLToPath(new URL('..', import.meta.url)), 'build/test/shell/ui');
const executablePath = process.env.WIRASTA_CHROMIUM ?? '/usr/bin/chromium';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml', '.woff2': 'font/woff2' };
const cors = {
  'access-control-allow-origin': 'http://bench.local',
  'access-control-allow-headers': 'authorization, content-type, accept',
  'access-control-allow-methods': 'GET, POST, OPTIONS',
};

export const notFound = { error: { code: 'NOT_FOUND', message: 'Data tidak ditemukan.' } };

/** What GET /api/me answers for a member of the demo business with these rights. */
export function benchPrincipal({ name, email, role, permissions, modules, employee = null }) {
  return {
    user: { name, email },
    profile: { displayName: name, hasAvatar: false },
    disabled: false,
    platformOwner: false,
    activeOrganizationId: 'org',
    memberships: [{ organizationId: 'org', roleName: role.name, organization: { name: 'Bengkel Maju Jaya', timezone: 'Asia/Jakarta' } }],
    role,
    permissions,
    modules,
    employee,
  };
}

/** Runs `use(page)` in a fresh browser (closed afterwards) and answers what it answers. */
export async function withInterface(answer, use, contextOptions = {}) {
  const browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--disable-gpu'] });
  try {
    const context = await browser.newContext({ timezoneId: 'Asia/Jakarta', locale: 'id-ID', ...contextOptions });
    await context.addInitScript(() => localStorage.setItem('wirasta.auth', JSON.stringify({ state: { token: 'bench' }, version: 0 })));
    await context.route('http://127.0.0.1:18787/**', (route) => {
      if (route.request().method() === 'OPTIONS') return route.fulfill({ status: 204, headers: cors });
      const value = answer(route.request().url());
      return typeof value === 'string'
        ? route.fulfill({ body: value, contentType: 'application/json', headers: cors })
        : route.fulfill({ json: value, headers: cors });
    });
    await context.route('http://bench.local/**', async (route) => {
      const { pathname } = new URL(route.request().url());
      const file = extname(pathname) ? pathname : '/index.html';
      route.fulfill({ body: await readFile(join(ui, file)), contentType: types[extname(file)] ?? 'application/octet-stream' });
    });
    return await use(await context.newPage());
  } finally {
    await browser.close();
  }
}

/** Opens a quiet screen (/profile), waits until it is idle, so the next address change is timed alone. */
export async function settleOnProfile(page) {
  await page.goto('http://bench.local/profile');
  await page.waitForLoadState('networkidle');
}

/** Milliseconds from an in-app address change to `path` until `ready()` resolves, from a settled /profile. */
export async function timeNavigation(page, path, ready) {
  await settleOnProfile(page);
  const start = Date.now();
  await page.evaluate((to) => {
    history.pushState({}, '', to);
    dispatchEvent(new PopStateEvent('popstate'));
  }, path);
  await ready();
  return Date.now() - start;
}

/** Median and worst of `rounds` runs of `measure()`. */
export async function repeat(count, measure) {
  const runs = [];
  for (let i = 0; i < count; i += 1) runs.push(await measure());
  runs.sort((a, b) => a - b);
  return { median: runs[Math.floor(runs.length / 2)], worst: runs.at(-1) };
}
