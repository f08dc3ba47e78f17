// Payslips: time and bytes of one slip (page layout and PDF writing) over
// 1 000 different lines, in Node through Vite's module runner; then, in
// headless Chromium, milliseconds from opening a period of 200 lines in the
// sidebar frame until its 200th table row is on screen, with the service's
// answers played from memory so only the interface is measured
// (bench/interface-browser.mjs).
//
//   node bench/payslip.mjs [rounds]
import { fileURLToPath } from 'node:url';
import { runnerImport } from 'vite';
import { benchPrincipal, notFound, repeat, timeNavigation, withInterface } from './interface-browser.mjs';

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
const me = benchPrincipal({
  name: 'Owner',
  email: 'owner@wirasta.test',
  role: { slug: 'admin', name: 'Owner' },
  permissions: ['payroll.view_all', 'payroll.calculate', 'payroll.mark_paid', 'payroll.lock'],
  modules: ['home', 'payroll'],
});
const period = {
  id: 'p', year: 2026, month: 2, period: '2026-02', from: '2026-02-01', to: '2026-02-28', status: 'calculated', paidAt: null,
  payrolls: Array.from({ length: 200 }, (_, i) => ({ ...line(i), days: [], jobs: [], attendance: [], kasbon: [] })),
};
const answer = (url) => {
  const { pathname } = new URL(url);
  if (pathname === '/api/me') return me;
  if (pathname === '/api/payroll/periods/p') return { period };
  return notFound;
};
await withInterface(
  answer,
  async (page) => {
    const { median, worst } = await repeat(rounds, () =>
      timeNavigation(page, '/payroll/p', () => page.locator('tbody tr').nth(199).waitFor()),
    );
    console.log(`period table, 200 lines, sidebar frame: median ${median} ms, worst ${worst} ms over ${rounds} rounds`);
  },
  { viewport: { width: 1440, height: 900 } },
);
