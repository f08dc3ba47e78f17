import { afterEach, describe, expect, it, vi } from 'vitest';
import { barHeights } from '../../core/charts/bar-columns';
import { admin, cashier, employee, principal, supervisor } from '../../core/frame/test-principals';
import type { Me } from '../../core/me';
import { fetchWholeDay } from '../attendance/record-api';
import type { StaffEmployee, StaffRecord } from '../attendance/staff-day';
import {
  CHART_HEIGHTS,
  chartDates,
  hasBalances,
  homeDate,
  homeLayout,
  homeMonth,
  homeRights,
  monthPayroll,
  needActionKeys,
  needActionState,
  notYetList,
  payslipPeriod,
  preloadPlan,
  takingsTotal,
  teamCounts,
  tileLink,
  type CountSource,
} from './home-figures';

const staff = (id: string, extra: Partial<StaffEmployee> = {}): StaffEmployee => ({ id, status: 'active', ...extra });
const record = (employeeId: string, status: string): StaffRecord => ({ employeeId, status, needsReview: false, clockInFlags: [], clockOutFlags: [] });

/** Ten staff, two of them exempt (x1 clocked in on time, x2 did not), and the day's records as the service counts them. */
function example() {
  const employees = [...Array.from({ length: 8 }, (_, i) => staff(`e${i + 1}`)), staff('x1', { attendanceRequired: false }), staff('x2', { attendanceRequired: false })];
  const records = [
    record('e1', 'present'),
    record('e2', 'present'),
    record('e3', 'present'),
    record('e4', 'present'),
    record('e5', 'half_day'),
    record('e6', 'late'),
    record('e7', 'absent'),
    record('x1', 'present'),
  ];
  return { employees, records, counts: { present: 5, halfDay: 1, late: 1, total: 8 } };
}

describe('team counts', () => {
  const base = example();
  it.each([
    ['the worked example: 5 of 8 present, 1 late, 1 not yet', base.employees, base.records, { present: 5, late: 1, notYet: 1, activeStaff: 8 }],
    [
      'a second record of one employee changes nothing',
      base.employees,
      [...base.records, record('e1', 'late'), record('e6', 'present')],
      { present: 5, late: 1, notYet: 1, activeStaff: 8 },
    ],
    [
      'a record of someone who is not staff changes nothing',
      [...base.employees, staff('owner', { countsAsStaff: false }), staff('gone', { status: 'disabled' })],
      [...base.records, record('owner', 'present'), record('gone', 'late')],
      { present: 5, late: 1, notYet: 1, activeStaff: 8 },
    ],
    [
      'an exempt employee who came late is no late staff member',
      base.employees,
      [...base.records, record('x2', 'late')],
      { present: 5, late: 1, notYet: 1, activeStaff: 8 },
    ],
    [
      'attendanceRequired sent as 0 is exempt too',
      [staff('a'), staff('b', { attendanceRequired: 0 })],
      [],
      { present: 0, late: 0, notYet: 1, activeStaff: 1 },
    ],
  ])('%s', (_case, employees, records, expected) => {
    expect(teamCounts(employees, records, base.counts)).toEqual(expected);
  });

  it('without the employee list the day counts stand alone and nobody is missing', () => {
    expect(teamCounts(undefined, base.records, base.counts)).toEqual({ present: 6, late: 1, notYet: 0, activeStaff: 0 });
    expect(teamCounts(undefined, [], {})).toEqual({ present: 0, late: 0, notYet: 0, activeStaff: 0 });
  });

  it('the "Belum" list names exactly the staff the tile counts, never the exempt ones', () => {
    const list = notYetList(base.employees, base.records);
    expect(list.map((e) => e.id)).toEqual(['e8']);
    expect(list).toHaveLength(teamCounts(base.employees, base.records, base.counts).notYet);
  });
});

describe('the whole day of records', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('250 staff with a first page of 200: asks once more for every record, then lists exactly the 10 missing', async () => {
    const employees = Array.from({ length: 250 }, (_, i) => staff(`e${i}`));
    const clockedIn = Array.from({ length: 240 }, (_, i) => ({ ...record(`e${i}`, 'present'), id: `r${i}` }));
    const asked: string[] = [];
    vi.stubGlobal('fetch', async (url: string) => {
      const limit = Number(new URL(url).searchParams.get('limit'));
      asked.push(new URL(url).search);
      const body = { records: clockedIn.slice(0, limit), counts: { total: 240, present: 240, late: 0, halfDay: 0 } };
      return new Response(JSON.stringify(body), { status: 200 });
    });
    const day = await fetchWholeDay('2026-03-16');
    expect(asked).toEqual(['?from=2026-03-16&to=2026-03-16&limit=200', '?from=2026-03-16&to=2026-03-16&limit=240']);
    expect(day.records).toHaveLength(240);
    const missing = notYetList(employees, day.records);
    expect(missing.map((e) => e.id)).toEqual(Array.from({ length: 10 }, (_, i) => `e${240 + i}`));
    expect(teamCounts(employees, day.records, day.counts)).toMatchObject({ present: 240, notYet: 10, activeStaff: 250 });
  });

  it('a day that fits the first page is asked for once', async () => {
    const fetched = vi.fn(async () => new Response(JSON.stringify({ records: [record('a', 'present')], counts: { total: 1 } })));
    vi.stubGlobal('fetch', fetched);
    await fetchWholeDay('2026-03-16');
    expect(fetched).toHaveBeenCalledTimes(1);
  });
});

describe('need action', () => {
  const ready = (count: number): CountSource => ({ status: 'success', count });
  const keys = needActionKeys(homeRights(principal({ modules: ['cash_advance', 'jobs', 'attendance_review'], permissions: ['cash_advance.approve', 'job.accept', 'attendance.review'] })));

  it.each([
    ['"Memuat…" while any count is out', { advances: ready(2), jobs: { status: 'pending', count: undefined } as CountSource, review: ready(1) }, { kind: 'loading' }],
    ['all clear when nothing waits', { advances: ready(0), jobs: ready(0), review: ready(0) }, { kind: 'clear' }],
    [
      'rows at 0 are hidden',
      { advances: ready(0), jobs: ready(73), review: ready(0) },
      { kind: 'rows', rows: [{ key: 'jobs', path: '/jobs', count: 73 }] },
    ],
    [
      'a failed count keeps its row instead of reading as 0',
      { advances: { status: 'error', count: undefined } as CountSource, jobs: ready(0), review: ready(0) },
      { kind: 'rows', rows: [{ key: 'advances', path: '/kasbon' }] },
    ],
  ])('%s', (_case, sources, expected) => {
    expect(needActionState(keys, sources)).toEqual(expected);
  });

  it('qualifies per row and orders the review first for supervisors', () => {
    expect(keys).toEqual(['advances', 'jobs', 'review']);
    const rights = homeRights(principal({ modules: ['cash_advance', 'attendance_review'], permissions: ['cash_advance.disburse', 'attendance.review'] }));
    expect(needActionKeys(rights, { reviewFirst: true })).toEqual(['review', 'advances']);
    // The module alone, or the right alone, is not enough.
    expect(needActionKeys(homeRights(principal({ modules: ['jobs'], permissions: [] })))).toEqual([]);
    expect(needActionKeys(homeRights(principal({ modules: [], permissions: ['job.accept', 'cash_advance.approve'] })))).toEqual([]);
  });
});

describe('takings chart', () => {
  it.each([
    ['only the home date has takings', [0, 0, 0, 0, 0, 0, 250_000], [4, 4, 4, 4, 4, 4, 160]],
    ['a week without takings', [0, 0, 0, 0, 0, 0, 0], [4, 4, 4, 4, 4, 4, 4]],
    ['a tiny day still shows', [1_000, 0, 0, 0, 0, 0, 10_000_000], [8, 4, 4, 4, 4, 4, 160]],
    ['heights scale with the largest day', [50_000, 100_000, 0, 0, 0, 0, 200_000], [40, 80, 4, 4, 4, 4, 160]],
  ])('%s', (_case, values, heights) => {
    expect(barHeights(values, CHART_HEIGHTS)).toEqual(heights);
  });

  it('covers the seven days ending with the home date, across a month end', () => {
    expect(chartDates('2026-03-02')).toEqual(['2026-02-24', '2026-02-25', '2026-02-26', '2026-02-27', '2026-02-28', '2026-03-01', '2026-03-02']);
  });

  it('a day is cash, non-cash and deposits together; missing figures count as 0', () => {
    expect(takingsTotal({ count: 3, cashTotal: 100, nonCashTotal: 20, depositTotal: 3 })).toBe(123);
    expect(takingsTotal({ cashTotal: 100 })).toBe(100);
    expect(takingsTotal(undefined)).toBe(0);
  });
});

describe('home date and month', () => {
  const inZone = (timezone: string): Me =>
    principal({ memberships: [{ organizationId: 'org-1', roleName: 'Pemilik', organization: { name: 'Usaha', timezone } }] });
  // 16:30 UTC is already the next day in Jayapura (UTC+9), and still the same day on this test run's device zone.
  const lateAfternoonUtc = Date.parse('2026-03-15T16:30:00Z');

  it.each([
    ['the snapshot date wins', inZone('Asia/Jakarta'), '2026-03-14', '2026-03-14'],
    ['else today in the organization zone, not the device zone', inZone('Asia/Jayapura'), undefined, '2026-03-16'],
    ['Jakarta is still the 15th', inZone('Asia/Jakarta'), null, '2026-03-15'],
  ])('%s', (_case, me, snapshotDate, expected) => {
    expect(homeDate(me, snapshotDate, lateAfternoonUtc)).toBe(expected);
  });

  it('the month follows the organization zone across a month end', () => {
    const endOfMonth = Date.parse('2026-03-31T16:30:00Z');
    expect(homeMonth(inZone('Asia/Jayapura'), endOfMonth)).toBe('2026-04');
    expect(homeMonth(inZone('Asia/Jakarta'), endOfMonth)).toBe('2026-03');
  });
});

describe('pay', () => {
  const period = (id: string, year: number, month: number, status: string, lines = 1) => ({ id, year, month, status, payrolls: Array.from({ length: lines }, () => ({ net: 1 })) });

  it("the month's payroll skips cancelled periods and other months", () => {
    const periods = [period('c', 2026, 3, 'cancelled'), period('feb', 2026, 2, 'paid'), period('mar', 2026, 3, 'draft'), period('old', 2025, 3, 'paid')];
    expect(monthPayroll(periods, '2026-03')?.id).toBe('mar');
    expect(monthPayroll(periods, '2025-03')?.id).toBe('old');
    expect(monthPayroll([period('c', 2026, 3, 'cancelled')], '2026-03')).toBeUndefined();
    expect(monthPayroll(undefined, '2026-03')).toBeUndefined();
  });

  it('the payslip card takes the first calculated or later period that has a pay line', () => {
    const periods = [period('draft', 2026, 4, 'draft'), period('cancelled', 2026, 3, 'cancelled'), period('empty', 2026, 3, 'calculated', 0), period('feb', 2026, 2, 'locked'), period('jan', 2026, 1, 'paid')];
    expect(payslipPeriod(periods)?.id).toBe('feb');
    expect(payslipPeriod([period('draft', 2026, 4, 'draft'), period('unlocking', 2026, 3, 'unlocking')])).toBeUndefined();
  });
});

describe('preload plan', () => {
  it.each([
    ['an owner who sees all attendance', principal({ ...admin, permissions: [...admin.permissions, 'attendance.view_all', 'job.accept', 'report.view', 'payroll.view_all', 'cash_advance.approve'] }), ['today', 'employees', 'teamRecords', 'reviewCount', 'advanceCounts', 'jobReport', 'monthTakings', 'jobsWaiting', 'payrollPeriods']],
    ['an admin without attendance.view_all fetches no employees nor records', admin, ['reviewCount', 'monthTakings']],
    ['a supervisor', principal({ ...supervisor, permissions: [...supervisor.permissions, 'attendance.view_all', 'attendance.clock_in'] }), ['today', 'employees', 'teamRecords', 'reviewCount']],
    ['a cashier', principal({ ...cashier, modules: [...cashier.modules, 'jobs'], permissions: [...cashier.permissions, 'job.accept'] }), ['jobsWaiting', 'takingsToday']],
    ['an employee', principal({ ...employee, permissions: [...employee.permissions, 'attendance.clock_in', 'payroll.view_own', 'cash_advance.view_own'] }), ['today', 'jobsToday', 'ownPay', 'advanceCounts']],
    ['an employee without pay rights nor module cash_advance', principal({ ...employee, modules: ['home', 'attendance', 'payroll'] }), []],
  ])('%s', (_case, me, plan) => {
    expect(preloadPlan(me)).toEqual(plan);
  });

  it('an employee without pay rights nor module cash_advance has no balances block', () => {
    expect(hasBalances(homeRights(principal({ ...employee, modules: ['home', 'attendance', 'payroll'], permissions: ['cash_advance.view_own'] })))).toBe(false);
    expect(hasBalances(homeRights(principal({ ...employee, permissions: ['payroll.view_own'] })))).toBe(true);
  });
});

describe('layouts', () => {
  const blocks = (rows: ReturnType<typeof homeLayout>) => rows.flat(2);

  it('a cashier has quick links on the phone only; the sidebar shows the phone content without them', () => {
    const rights = homeRights(cashier);
    expect(blocks(homeLayout('mobile', rights))).toEqual(['header', 'todayCard', 'quickLinks', 'cashierCard']);
    expect(blocks(homeLayout('rail', rights))).toEqual(['header', 'todayCard', 'cashierCard']);
    expect(blocks(homeLayout('sidebar', rights))).toEqual(['todayCard', 'cashierCard']);
  });

  it.each([
    ['owner, sidebar', admin, 'sidebar', false, [[['ownerDesk']]]],
    ['owner, wide rail: two columns', admin, 'rail', true, [[['header']], [['board', 'needAction'], ['monthPayroll', 'monthSummary']]]],
    ['owner, narrow rail: pay and takings side by side', admin, 'rail', false, [[['header']], [['board']], [['needAction']], [['monthSummary']], [['monthPayroll'], ['takingsToday']]]],
    ['supervisor, sidebar', supervisor, 'sidebar', false, [[['todayCard']], [['supervisorDesk']]]],
    ['employee, phone', employee, 'mobile', false, [[['header']], [['todayCard']], [['quickLinks']], [['todaysJobs']], [['balances']]]],
    ['employee, sidebar', employee, 'sidebar', false, [[['employeeDesk']]]],
  ] as const)('%s', (_case, me, mode, wideRail, rows) => {
    expect(homeLayout(mode, homeRights(me), wideRail)).toEqual(rows);
  });

  it('the attendance card is left out for the exempt and for owners', () => {
    const exempt = principal({ ...employee, employee: { id: 'e', branchId: null, status: 'active', attendanceRequired: 0 } });
    expect(blocks(homeLayout('mobile', homeRights(exempt)))).not.toContain('todayCard');
    expect(homeRights(principal({ ...admin })).todayCard).toBe(false);
  });
});

describe('tile links', () => {
  it('lead to the filtered team list only when the team route is the employee list', () => {
    expect(tileLink('/employees', 'not_yet')).toEqual({ to: '/employees', search: { status: 'not_yet' } });
    expect(tileLink('/attendance/review', 'present')).toBeUndefined();
    expect(tileLink(null, 'late')).toBeUndefined();
  });
});
