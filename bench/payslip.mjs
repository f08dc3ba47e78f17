// Payslips: time and bytes of one slip (page layout and PDF writing) over
// 1 000 different lines, in Node through Vite's module runner; then, in
// headless Chromium, milliseconds from opening a period of 200 lines in the
// sidebar frame until its 200th table row is on screen, with the service's
// answers played from memory so only the interface is measured. Uses the
// desktop test build of the interface (build/test/shell/ui).
//
//   node bench/payslip.mjs [rounds]
// Uses /usr/bin/chromium, or the browser named by WIRASTA_CHROMIUM.
import { readFile } from 'node:fs/promises';
import { extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { runnerImport } from 'vite';

const root = fileURLToPath(new URL('..', import.meta.url));
const load = async (path) => (await runnerImport(path, { root, configFile: false, logLevel: 'silent' })).module;
const rounds = Number(process.argv[2] ?? 10);

const line = (i) => ({
  id: `p-e${i}`, employeeId: `e${i}`, employeeDisplayName: `Karyawan Uji ${String(i).padStart(4, '0')} bin Sutrisno Wijaya`,
  compensationType: ['fixed', 'percentage', 'hybrid'][i % 3], baseSalary: 100_000 + (i % 50) * 1000, fixedSalary: 2_150_000 + i,
  paidAttendanceDays: 22, halfAttendanceDays: 1, customDays: i % 7 === 0 ? 1 : 0, jobCount: i % 9, jobEmployeeShare: (i % 9) * 60_000,
  jobCompanyShare: (i % 9) * 40_000, transactionBonus: i % 5 ? 0 : 50_000, transactionBonusNote: null, bonus: i % 4 ? 0 : 200_000,
  bonusSource: i % 4 ? 'none' : 'override', bonusNote: null, bonusPresentDays: null, bonusAbsentDays: null, mealAllowance: 330_000,
  mealEligibleDays: 22, mealAllowanceRate: 15_000, gross: 3_000_000 + i, kasbonDeduction: i % 3 ? 0 : 250_000, otherDeduction: 0,
  attendanceDeduction: 0, net: 2_750_000 + i,
});

// --- slip writing ----------------------------------------------------------
const { slipPage } = await load('/features/payroll/slip-page.ts');
const { writePdf } = await load('/features/payroll/slip-pdf.ts');
const slips = Array.from({ length: 1000 }, (_, i) => ({
  organizationName: 'Bengkel Maju Jaya', periodSpan: '1 Feb 2026 – 28 Feb 2026', periodLabel: 'Februari 2026', payDate: '2 Mar 2026',
  generatedAt: '3 Mar 2026 09:15', roleName: 'Mekanik', status: 'paid', line: line(i),
}));
for (const slip of slips.slice(0, 100)) writePdf(slipPage(slip)); // warm-up
let bytes = 0;
const start = process.hrtime.bigint();
for (const slip of slips) bytes += writePdf(slipPage(slip)).length;
const elapsed = Number(process.hrtime.bigint() - start) / 1e6;
console.log(`slip: ${(elapsed / slips.length).toFixed(3)} ms per slip over ${slips.length} lines, ${Math.round(bytes / slips.length)} bytes on average`);

// --- 200-line period table -------------------------------------------------
const ui = join(root, 'build/test/shell/ui');
const executablePath = process.env.WIRASTA_CHROMIUM ?? '/usr/bin/chromium';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml', '.woff2': 'font/woff2' };
const me = {
  user: { name: 'Owner', email: 'owner@wirasta.test' }, profile: { displayName: 'Owner', hasAvatar: false }, disabled: false,
  platformOwner: false, activeOrganizationId: 'org',
  memberships: [{ organizationId: 'org', roleName: 'Owner', organization: { name: 'Bengkel Maju Jaya', timezone: 'Asia/Jakarta' } }],
  role: { slug: 'admin', name: 'Owner' }, permissions: ['payroll.view_all', 'payroll.calculate', 'payroll.mark_paid', 'payroll.lock'],
  modules: ['home', 'payroll'], employee: null,
};
const period = {
  id: 'p', year: 2026, month: 2, period: '2026-02', from: '2026-02-01', to: '2026-02-28', status: 'calculated', paidAt: null,
  payrolls: Array.from({ length: 200 }, (_, i) => ({ ...line(i), days: [], jobs: [], attendance: [], kasbon: [] })),
};
const cors = { 'access-control-allow-origin': 'http://bench.local', 'access-control-allow-headers': 'authorization, content-type, accept', 'access-control-allow-methods': 'GET, POST, OPTIONS' };
const answer = (url) => {
  const { pathname } = new URL(url);
  if (pathname === '/api/me') return me;
  if (pathname === '/api/payroll/periods/p') return { period };
  return { error: { code: 'NOT_FOUND', message: 'Data tidak ditemukan.' } };
};
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--disable-gpu'] });
try {
  const context = await browser.newContext({ timezoneId: 'Asia/Jakarta', locale: 'id-ID', viewport: { width: 1440, height: 900 } });
  await context.addInitScript(() => localStorage.setItem('wirasta.auth', JSON.stringify({ state: { token: 'bench' }, version: 0 })));
  await context.route('http://127.0.0.1:18787/**', (route) =>
    route.request().method() === 'OPTIONS' ? route.fulfill({ status: 204, headers: cors }) : route.fulfill({ json: answer(route.request().url()), headers: cors }),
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
    const begin = Date.now();
    await page.evaluate(() => {
      history.pushState({}, '', '/payroll/p');
      dispatchEvent(new PopStateEvent('popstate'));
    });
    await page.locator('tbody tr').nth(199).waitFor();
    runs.push(Date.now() - begin);
  }
  runs.sort((a, b) => a - b);
  console.log(`period table, 200 lines, sidebar frame: median ${runs[Math.floor(runs.length / 2)]} ms, worst ${runs.at(-1)} ms over ${rounds} rounds`);
} finally {
  await browser.close();
}
