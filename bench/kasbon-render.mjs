// Milliseconds, in headless Chromium at desktop size (the sidebar frame),
// from opening /kasbon as the owner until the 200th row of the advances
// table is on screen, with the service's answers played from memory so only
// the interface is measured (bench/interface-browser.mjs).
//
//   node bench/kasbon-render.mjs [rounds]
import { benchPrincipal, notFound, repeat, timeNavigation, withInterface } from './interface-browser.mjs';

const rounds = Number(process.argv[2] ?? 10);

const me = benchPrincipal({
  name: 'Hendra Wijaya',
  email: 'owner@wirasta.test',
  role: { slug: 'admin', name: 'Owner' },
  permissions: ['organization.manage', 'cash_advance.view_all', 'cash_advance.create_for_employee', 'cash_advance.approve', 'cash_advance.reject', 'cash_advance.disburse', 'cash_advance.record_payment'],
  modules: ['home', 'cash_advance', 'profile'],
  employee: { id: 'emp-owner', branchId: 'br', status: 'active', attendanceRequired: 1 },
});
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
  return notFound;
}

await withInterface(
  answer,
  async (page) => {
    const { median, worst } = await repeat(rounds, () =>
      timeNavigation(page, '/kasbon', () => page.locator('tbody tr').nth(199).waitFor()),
    );
    console.log(`${rounds} rounds, from the address change to the 200th table row on screen (sidebar frame, 1440×900)`);
    console.log(`kasbon table  median ${median} ms  worst ${worst} ms`);
  },
  { viewport: { width: 1440, height: 900 } },
);
