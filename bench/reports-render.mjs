// Milliseconds per employee card of the reports screen, in headless Chromium
// at desktop size: from choosing "Absensi" on /laporan until the last
// per-employee card is in the page, for a report of 200 employees and for the
// same report without employees; the difference over 200 is the cost of one
// card. The service's answers are played from memory (bench/interface-browser.mjs).
//
//   node bench/reports-render.mjs [rounds]
import { benchPrincipal, notFound, repeat, timeNavigation, withInterface } from './interface-browser.mjs';

const count = Number(process.argv[2] ?? 10);
const cards = 200;

const me = benchPrincipal({
  name: 'Hendra Wijaya',
  email: 'owner@wirasta.test',
  role: { slug: 'admin', name: 'Owner' },
  permissions: ['report.view', 'report.export'],
  modules: ['home', 'reports'],
});

let employees = cards;
const name = (i) => `Karyawan Uji ${String(i).padStart(3, '0')}`;
function report(kind) {
  const range = { from: '2026-02-01', to: '2026-02-28', today: '2026-03-16' };
  if (kind === 'transactions') {
    return {
      kind, ...range,
      totals: { count: 0, cashTotal: 0, nonCashTotal: 0, depositTotal: 0 },
      series: ['M1', 'M2', 'M3', 'M4'].map((label) => ({ label, total: 0 })),
      employees: [],
    };
  }
  return {
    kind, ...range,
    totals: { present: 3000, late: 400, halfDay: 100, absent: 100, other: 0, total: 3600, presentPercent: 97, mealEligible: 3400, missingCheckouts: 2, scoreSum: 340000, workingMinutes: 1500000 },
    employees: Array.from({ length: employees }, (_, i) => ({ employeeId: `emp-${i}`, displayName: name(i), present: 15, late: 2, halfDay: 1, absent: 0, total: 18 })),
  };
}

function answer(url) {
  const { pathname } = new URL(url);
  if (pathname === '/api/me') return me;
  const kind = /^\/api\/reports\/([a-z]+)$/.exec(pathname)?.[1];
  return kind ? { report: report(kind) } : notFound;
}

await withInterface(
  answer,
  async (page) => {
    const main = page.getByRole('main');
    const time = (ready) =>
      repeat(count, async () => {
        await timeNavigation(page, '/laporan', () => main.getByRole('radio', { name: 'Absensi' }).waitFor());
        const clicked = Date.now();
        await main.getByRole('radio', { name: 'Absensi' }).click();
        await ready();
        return Date.now() - clicked;
      });
    employees = cards;
    const full = await time(() => main.locator('details').nth(cards - 1).waitFor({ state: 'attached' }));
    employees = 0;
    const bare = await time(() => main.getByRole('region', { name: 'Hadir' }).waitFor());
    console.log(`${count} rounds, from choosing "Absensi" until the report is in the page (sidebar frame, 1440×900), medians`);
    console.log(`${cards} employee cards  ${full.median} ms (worst ${full.worst} ms)`);
    console.log(`no employees       ${bare.median} ms (worst ${bare.worst} ms)`);
    console.log(`per card           ${((full.median - bare.median) / cards).toFixed(2)} ms`);
  },
  { viewport: { width: 1440, height: 900 } },
);
