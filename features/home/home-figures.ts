// The home screen's figures and plans, pure: which date and month it is
// about, what the principal may see, the team's tiles and the "Belum" list,
// the need-action rows, the pay figures, the chart's dates, the fetches the
// route starts, and which blocks each frame and persona shows.
import { can, hasAttendanceArea, hasModule, hasPayrollStaffView, isAttendanceRequired, personaOf, teamRoute, type Persona } from '../../core/access';
import { addDays, todayInZone } from '../../core/datetime';
import type { LayoutMode } from '../../core/layout';
import { organizationZone, type Me } from '../../core/me';
import { staffDayRows, type StaffEmployee, type StaffRecord } from '../attendance/staff-day';
import type { TransactionSummary } from '../transactions/api';

// ---- date and month -------------------------------------------------------

/** The snapshot's local date when it has one, else today in the organization's zone; never the device's date. */
export function homeDate(me: Me, snapshotDate: string | null | undefined, now: Date | number = Date.now()): string {
  return snapshotDate || todayInZone(organizationZone(me), now);
}

/** The current month (YYYY-MM) in the organization's zone. */
export function homeMonth(me: Me, now: Date | number = Date.now()): string {
  return todayInZone(organizationZone(me), now).slice(0, 7);
}

// ---- what the principal may see -------------------------------------------

export interface HomeRights {
  persona: Persona;
  snapshot: boolean;
  viewAll: boolean;
  employees: boolean;
  /** The "Absen perlu dicek" row and its count. */
  review: boolean;
  /** The "Kasbon menunggu" row. */
  advancesRow: boolean;
  /** The own "Sisa kasbon" tile. */
  ownAdvances: boolean;
  /** The "Pekerjaan belum diterima" row and its list. */
  jobsWaiting: boolean;
  jobs: boolean;
  createOwnJob: boolean;
  transactions: boolean;
  createTransaction: boolean;
  /** The takings line of the month summary. */
  monthTakings: boolean;
  /** The jobs line of the month summary. */
  jobReport: boolean;
  reportsLink: boolean;
  payrollStaff: boolean;
  ownPay: boolean;
  ownRecords: boolean;
  attendanceArea: boolean;
  /** The today attendance card of the attendance feature. */
  todayCard: boolean;
  teamRoute: '/employees' | '/attendance/review' | null;
}

export function homeRights(me: Me): HomeRights {
  const persona = personaOf(me);
  const module = (key: Parameters<typeof hasModule>[1]) => hasModule(me, key);
  const reportsLink = module('reports') && can(me, 'report.view');
  return {
    persona,
    snapshot: ['attendance.clock_in', 'attendance.clock_out', 'attendance.view_own', 'attendance.view_all'].some((p) => can(me, p)),
    viewAll: can(me, 'attendance.view_all'),
    employees: module('employees'),
    review: module('attendance_review') && can(me, 'attendance.review'),
    advancesRow: module('cash_advance') && (can(me, 'cash_advance.approve') || can(me, 'cash_advance.disburse')),
    ownAdvances: module('cash_advance') && can(me, 'cash_advance.view_own'),
    jobsWaiting: module('jobs') && can(me, 'job.accept'),
    jobs: module('jobs'),
    createOwnJob: module('jobs') && can(me, 'job.create_own'),
    transactions: module('transactions'),
    createTransaction: module('transactions') && can(me, 'transaction.create'),
    monthTakings: module('transactions') && module('reports'),
    jobReport: reportsLink && module('jobs'),
    reportsLink,
    payrollStaff: hasPayrollStaffView(me) && module('payroll'),
    ownPay: module('payroll') && can(me, 'payroll.view_own'),
    ownRecords: module('attendance') && me.employee != null,
    attendanceArea: hasAttendanceArea(me),
    todayCard: module('attendance') && persona !== 'admin' && isAttendanceRequired(me),
    teamRoute: teamRoute(me),
  };
}

// ---- team counts ----------------------------------------------------------

export interface TeamCounts {
  present: number;
  late: number;
  notYet: number;
  /** Staff who must clock in. */
  activeStaff: number;
}

interface Counted {
  present?: number;
  halfDay?: number;
  late?: number;
  total?: number;
}

const required = (employee: StaffEmployee) => employee.attendanceRequired !== false && employee.attendanceRequired !== 0;

/**
 * People, not records: each staff member's first record of the day, with the
 * staff who need not clock in left out, so the tiles and the "Belum" list
 * always agree. Without the employee list nobody is known to be missing; the
 * day's counts then stand alone.
 */
export function teamCounts(
  employees: readonly StaffEmployee[] | undefined,
  records: readonly StaffRecord[],
  counts: Counted | undefined,
): TeamCounts {
  if (!employees) {
    return {
      present: Math.max(0, (counts?.present ?? 0) + (counts?.halfDay ?? 0)),
      late: Math.max(0, counts?.late ?? 0),
      notYet: 0,
      activeStaff: 0,
    };
  }
  const rows = staffDayRows(employees, records).filter((row) => required(row.employee));
  const count = (status: string) => rows.filter((row) => row.status === status).length;
  return { present: count('present'), late: count('late'), notYet: count('not_yet'), activeStaff: rows.length };
}

/** The staff who must clock in and have no record of the day, in list order. */
export function notYetList<E extends StaffEmployee>(employees: readonly E[], records: readonly StaffRecord[]): E[] {
  return staffDayRows(employees, records)
    .filter((row) => row.status === 'not_yet')
    .map((row) => row.employee);
}

export type TileStatus = 'present' | 'late' | 'not_yet';

/** The team list filtered to the tile's status, when the team route is the employee list. */
export function tileLink(route: HomeRights['teamRoute'], status: TileStatus): { to: '/employees'; search: { status: TileStatus } } | undefined {
  return route === '/employees' ? { to: '/employees', search: { status } } : undefined;
}

// ---- need action ----------------------------------------------------------

export type NeedActionKey = 'advances' | 'jobs' | 'review';

export interface CountSource {
  status: 'pending' | 'error' | 'success';
  count: number | undefined;
}

export interface NeedActionRow {
  key: NeedActionKey;
  path: '/kasbon' | '/jobs' | '/attendance/review';
  /** Absent when its query failed: the row then says so instead of hiding a count. */
  count?: number;
}

export type NeedActionState = { kind: 'loading' } | { kind: 'clear' } | { kind: 'rows'; rows: NeedActionRow[] };

const needActionPaths: Record<NeedActionKey, NeedActionRow['path']> = {
  advances: '/kasbon',
  jobs: '/jobs',
  review: '/attendance/review',
};

/** The rows the principal qualifies for, in the order shown. */
export function needActionKeys(rights: HomeRights, { reviewFirst = false } = {}): NeedActionKey[] {
  const keys: NeedActionKey[] = [];
  if (rights.advancesRow) keys.push('advances');
  if (rights.jobsWaiting) keys.push('jobs');
  if (rights.review) keys.push('review');
  return reviewFirst && rights.review ? ['review', ...keys.filter((key) => key !== 'review')] : keys;
}

/**
 * "Memuat…" until every count has answered; then the rows above 0, or all
 * clear. A failed count is never read as 0: its row stays, marked failed.
 */
export function needActionState(keys: readonly NeedActionKey[], sources: Partial<Record<NeedActionKey, CountSource>>): NeedActionState {
  const wanted = keys.map((key) => ({ key, source: sources[key] }));
  if (wanted.some(({ source }) => !source || source.status === 'pending')) return { kind: 'loading' };
  const rows: NeedActionRow[] = [];
  for (const { key, source } of wanted) {
    if (source!.status === 'error') rows.push({ key, path: needActionPaths[key] });
    else if ((source!.count ?? 0) > 0) rows.push({ key, path: needActionPaths[key], count: source!.count! });
  }
  return rows.length === 0 ? { kind: 'clear' } : { kind: 'rows', rows };
}

// ---- money of a day and of the month ---------------------------------------

/** Cash, non-cash and deposits together; a missing figure counts as 0. */
export function takingsTotal(summary: Partial<TransactionSummary> | undefined): number {
  return (summary?.cashTotal ?? 0) + (summary?.nonCashTotal ?? 0) + (summary?.depositTotal ?? 0);
}

export interface JobTotals {
  jobCount: number;
  jobRevenue: number;
  employeeShare: number;
  companyShare: number;
}

export function jobTotals(totals: Record<string, number> | undefined): JobTotals {
  return {
    jobCount: totals?.jobCount ?? 0,
    jobRevenue: totals?.jobRevenue ?? 0,
    employeeShare: totals?.employeeShare ?? 0,
    companyShare: totals?.companyShare ?? 0,
  };
}

// ---- pay ------------------------------------------------------------------

interface PeriodLike {
  year: number;
  month: number;
  status: string;
  payrolls?: readonly unknown[] | undefined;
}

/** The first period of the month (YYYY-MM) that is not cancelled. */
export function monthPayroll<P extends PeriodLike>(periods: readonly P[] | undefined, month: string): P | undefined {
  const [year, monthNumber] = month.split('-').map(Number);
  return periods?.find((period) => period.year === year && period.month === monthNumber && period.status !== 'cancelled');
}

const slipStatuses = new Set(['calculated', 'approved', 'locked', 'paid']);

/** The first own period whose slip can be saved: a calculated or later period with a pay line. */
export function payslipPeriod<P extends PeriodLike>(periods: readonly P[] | undefined): P | undefined {
  return periods?.find((period) => slipStatuses.has(period.status) && (period.payrolls?.length ?? 0) > 0);
}

// ---- the seven-day chart ----------------------------------------------------

/** The seven local dates ending with the home date, oldest first. */
export function chartDates(date: string): string[] {
  return Array.from({ length: 7 }, (_, index) => addDays(date, index - 6));
}

/** The chart's bar heights in pixels, for a chart 160 high. */
export const CHART_HEIGHTS = { max: 160, min: 8, empty: 4 } as const;

// ---- the fetches the route starts -------------------------------------------

export type PreloadKey =
  | 'today'
  | 'employees'
  | 'teamRecords'
  | 'reviewCount'
  | 'advanceCounts'
  | 'jobReport'
  | 'monthTakings'
  | 'jobsWaiting'
  | 'payrollPeriods'
  | 'takingsToday'
  | 'jobsToday'
  | 'ownPay';

/** What the home route starts fetching for this principal, each under its condition. */
export function preloadPlan(me: Me): PreloadKey[] {
  const rights = homeRights(me);
  const plan: PreloadKey[] = [];
  if (rights.snapshot) plan.push('today');
  const { persona } = rights;
  if (persona === 'admin' || persona === 'supervisor') {
    if (rights.employees && (persona === 'supervisor' || rights.viewAll)) plan.push('employees');
    if (rights.viewAll) plan.push('teamRecords');
    if (rights.review) plan.push('reviewCount');
    if (rights.advancesRow) plan.push('advanceCounts');
    if (persona === 'admin') {
      if (rights.jobReport) plan.push('jobReport');
      if (rights.monthTakings) plan.push('monthTakings');
      if (rights.jobsWaiting) plan.push('jobsWaiting');
      if (rights.payrollStaff) plan.push('payrollPeriods');
    }
  } else if (persona === 'cashier') {
    if (rights.jobsWaiting) plan.push('jobsWaiting');
    if (rights.transactions) plan.push('takingsToday');
  } else {
    if (rights.jobs) plan.push('jobsToday');
    if (rights.ownPay) plan.push('ownPay');
    if (rights.ownAdvances) plan.push('advanceCounts');
  }
  return plan;
}

// ---- layouts ----------------------------------------------------------------

export type HomeBlock =
  | 'header'
  | 'todayCard'
  | 'board'
  | 'needAction'
  | 'monthSummary'
  | 'monthPayroll'
  | 'takingsToday'
  | 'cashierCard'
  | 'quickLinks'
  | 'todaysJobs'
  | 'balances'
  | 'ownerDesk'
  | 'supervisorDesk'
  | 'employeeDesk';

/** Blocks stacked top to bottom. */
export type HomeColumn = readonly HomeBlock[];
/** One row of the screen: a single column, or columns side by side. */
export type HomeRow = readonly HomeColumn[];

const rows = (...blocks: HomeBlock[]): HomeRow[] => blocks.map((block) => [[block]]);

function phoneContent(persona: Persona, rights: HomeRights, quickLinks: boolean): HomeRow[] {
  const card = rights.todayCard ? rows('todayCard') : [];
  const links = quickLinks ? rows('quickLinks') : [];
  switch (persona) {
    case 'admin':
      return rows('board', 'needAction', 'monthSummary', 'monthPayroll');
    case 'supervisor':
      return [...card, ...rows('board', 'needAction')];
    case 'cashier':
      return [...card, ...links, ...rows('cashierCard')];
    case 'employee':
      return [...card, ...links, ...(rights.jobs ? rows('todaysJobs') : []), ...rows('balances')];
  }
}

/** The rows of blocks, top to bottom, of a frame and persona. */
export function homeLayout(mode: LayoutMode, rights: HomeRights, wideRail = false): HomeRow[] {
  const { persona } = rights;
  if (mode === 'sidebar') {
    if (persona === 'admin') return rows('ownerDesk');
    if (persona === 'supervisor') return [...(rights.todayCard ? rows('todayCard') : []), ...rows('supervisorDesk')];
    if (persona === 'employee') return rows('employeeDesk');
    return phoneContent(persona, rights, false);
  }
  if (mode === 'rail' && persona === 'admin') {
    if (wideRail) return [...rows('header'), [['board', 'needAction'], ['monthPayroll', 'monthSummary']]];
    return [...rows('header', 'board', 'needAction', 'monthSummary'), [['monthPayroll'], ['takingsToday']]];
  }
  return [...rows('header'), ...phoneContent(persona, rights, mode === 'mobile')];
}

/** Whether the own balances block has anything to show. */
export function hasBalances(rights: HomeRights): boolean {
  return rights.ownPay || rights.ownAdvances;
}
