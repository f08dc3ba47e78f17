// Milliseconds, in headless Chromium at desktop size (the sidebar frame),
// from opening /kasbon as the owner until the 200th row of the advances
// table is on screen, with the service's answers played from memory so only
// the interface is measured. Uses the desktop test build of the interface
// (build/test/shell/ui).
//
//   node bench/kasbon-render.mjs [rounds]
// Uses /usr/bin/chromium, or the browser named by WIRASTA_CHROMIUM.
import { readFile } from 'node:fs/promises';
import { extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = fileURLToPath(new URL('..', import.meta.url));
const ui = join(root, 'build/test/shell/ui');
const rounds = Number(process.argv[2] ?? 10);
const executablePath = process.env.WIRASTA_CHROMIUM ?? '/usr/bin/chromium';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml', '.woff2': 'font/woff2' };

const me = {
  user: { name: 'Hendra Wijaya', email: 'owner@wirasta.test' },
  profile: { displayName: 'Hendra Wijaya', hasAvatar: false },
  disabled: false,
  platformOwner: false,
  activeOrganizationId: 'org',
  memberships: [{ organizationId: 'org', roleName: 'Owner', organization: { name: 'Bengkel Maju Jaya', timezone: 'Asia/Jakarta' } }],
  role: { slug: 'admin', name: 'Owner' },
  permissions: ['organization.manage', 'cash_advance.view_all', 'cash_advance.create_for_employee', 'cash_advance.approve', 'cash_advance.reject', 'cash_advance.disburse', 'cash_advance.record_payment'],
  modules: ['home', 'cash_advance', 'profile'],
  employee: { id: 'emp-owner', branchId: 'br', status: 'active', attendanceRequired: 1 },
};
const statuses = ['requested', 'approved', 'disbursed', 'partially_paid', 'paid', 'rejected', 'cancelled'];
const advance = (i) => {
  const status = statuses[i % statuses.length];
  const paidOut = ['disbursed', 'partially_paid', 'paid'].includes(status);
  return {
    id: `adv-${i}`, employeeId: `emp-${i % 40}`, employeeDisplayName: `Karyawan Uji ${String(i % 40).padStart(2, '0')}`, status,
    requestedAmount: 500000, remainingAmount: paidOut && status !== 'paid' ? 250000 : 0, reason: `Keperluan keluarga ${i}`,
    localDate: `2026-03-${String(16 - (i % 15)).padStart(2, '0')}`, createdAt: '2026-03-10T02:00:00.000Z', branchName: 'Jakarta',
    rejectionReason: status === 'rejected' ? 'Belum bisa' : null, cancellationReason: null,
  };
};
// Every row in "Semua" (no pending advance, so the list opens on it).
const rows = Array.from({ length: 200 }, (_, i) => ({ ...advance(i), status: i % 2 ? 'partially_paid' : 'paid' }));
const list = { advances: rows, counts: { pending: 0, disbursed: 0, partially_paid: 100, paid: 100 }, outstandingTotal: 25000000 };

function answer(url) {
  const { pathname } = new URL(url);
  if (pathname === '/api/me') return me;
  if (pathname === '/api/cash-advances') return list;
  return { error: { code: 'NOT_FOUND', message: 'Data tidak ditemukan.' } };
}

const cors = {
  'access-control-allow-origin': 'http://bench.local',
  'access-control-allow-headers': 'authorization, content-type, accept',
  'access-control-allow-methods': 'GET, POST, OPTIONS',
};

const browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--disable-gpu'] });
try {
  const context = await browser.newContext({ timezoneId: 'Asia/Jakarta', locale: 'id-ID', viewport: { width: 1440, height: 900 } });
  await context.addInitScript(() => localStorage.setItem('wirasta.auth', JSON.stringify({ state: { token: 'bench' }, version: 0 })));
  await context.route('http://127.0.0.1:18787/**', (route) =>
    route.request().method() === 'OPTIONS'
      ? route.fulfill({ status: 204, headers: cors })
      : route.fulfill({ json: answer(route.request().url()), headers: cors }),
  );
  await context.route('http://bench.local/**', async (route) => {
    const { pathname } = new URL(route.request().url());
    const file = extname(pathname) ? pathname : '/index.html';
    route.fulfill({ body: await readFile(join(ui, file)), contentType: types[extname(file)] ?? 'application/octet-stream' });
  });
  const page = await context.newPage();
  const runs = [];
  for (let i = 0; i < rounds; i += 1) {
    await page.goto('http://bench.local/profile');
    await page.waitForLoadState('networkidle');
    const start = Date.now();
    await page.evaluate(() => {
      history.pushState({}, '', '/kasbon');
      dispatchEvent(new PopStateEvent('popstate'));
    });
    await page.locator('tbody tr').nth(199).waitFor();
    runs.push(Date.now() - start);
  }
  runs.sort((a, b) => a - b);
  console.log(`${rounds} rounds, from the address change to the 200th table row on screen (sidebar frame, 1440×900)`);
  console.log(`kasbon table  median ${runs[Math.floor(runs.length / 2)]} ms  worst ${runs.at(-1)} ms`);
} finally {
  await browser.close();
}
