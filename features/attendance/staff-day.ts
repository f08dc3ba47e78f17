// Who of the staff is in today: one row per counted employee with the day's
// status, the filter chips and counts over those rows, the supervisor's row
// texts, and the tally of staff who need not clock in. Pure: the screens of
// the team list, the home screen and the attendance desk feed it.
import { t } from '../../core/catalogue/translate';
import { addDays, formatDayMonth } from '../../core/datetime';
import type { Tone } from '../../core/tones';
import { BADGE_TONES } from '../../core/ui/status-pill';
import { reviewLabel, statusBadgeKind, statusLabel } from './evaluation';

export type StaffDayStatus = 'present' | 'late' | 'other' | 'not_yet' | 'exempt';
export type StaffFilter = 'all' | StaffDayStatus;
export type StaffChipValue = 'all' | 'present' | 'late' | 'not_yet' | 'review';

/** What of an employee the staff day reads. */
export interface StaffEmployee {
  id: string;
  status: string;
  countsAsStaff?: boolean | null;
  attendanceRequired?: boolean | number | null;
}

/** What of a record the staff day reads. */
export interface StaffRecord {
  employeeId: string;
  status: string;
  needsReview: boolean;
  clockInFlags: readonly string[];
  clockOutFlags: readonly string[];
}

export interface StaffDayRow<E extends StaffEmployee, R extends StaffRecord> {
  employee: E;
  status: StaffDayStatus;
  record: R | null;
}

export interface StaffCounts {
  all: number;
  present: number;
  late: number;
  not_yet: number;
}

export interface StaffChip {
  value: StaffChipValue;
  label: string;
  count?: number;
}

/** The chip values a link or an address may carry. */
export const STAFF_CHIP_LINK_VALUES = ['present', 'late', 'not_yet'] as const;

/** "Hari ini", "Kemarin", else day and short month. */
export function relativeDateLabel(localDate: string, today: string): string {
  if (localDate === today) return t('attendance.review.today');
  if (localDate === addDays(today, -1)) return t('attendance.review.yesterday');
  return formatDayMonth(localDate);
}

const notRequired = (employee: StaffEmployee) => employee.attendanceRequired === false || employee.attendanceRequired === 0;

function countedStaff<E extends StaffEmployee>(employees: readonly E[]): E[] {
  return employees.filter((e) => e.status === 'active' && e.countsAsStaff !== false);
}

/** Each employee's first record in the list; later ones of the same employee are ignored. */
function firstRecords<R extends StaffRecord>(records: readonly R[]): Map<string, R> {
  const first = new Map<string, R>();
  for (const record of records) if (!first.has(record.employeeId)) first.set(record.employeeId, record);
  return first;
}

function dayStatus(record: StaffRecord | undefined, employee: StaffEmployee): StaffDayStatus {
  if (!record) return notRequired(employee) ? 'exempt' : 'not_yet';
  if (record.status === 'present' || record.status === 'half_day') return 'present';
  return record.status === 'late' ? 'late' : 'other';
}

export function staffDayRows<E extends StaffEmployee, R extends StaffRecord>(
  employees: readonly E[],
  records: readonly R[],
): StaffDayRow<E, R>[] {
  const first = firstRecords(records);
  return countedStaff(employees).map((employee) => {
    const record = first.get(employee.id);
    return { employee, status: dayStatus(record, employee), record: record ?? null };
  });
}

export function filterStaffDay<T extends { status: StaffDayStatus }>(rows: readonly T[], filter: StaffFilter): T[] {
  return filter === 'all' ? [...rows] : rows.filter((row) => row.status === filter);
}

export function staffCounts(rows: readonly { status: StaffDayStatus }[]): StaffCounts {
  const count = (status: StaffDayStatus) => rows.filter((row) => row.status === status).length;
  return { all: rows.length, present: count('present'), late: count('late'), not_yet: count('not_yet') };
}

export interface ChipOptions {
  counts: StaffCounts;
  statusChips: boolean;
  reviewChip: boolean;
  reviewCount?: number | undefined;
  layout?: 'owner' | 'supervisor';
}

export function staffChips({ counts, statusChips, reviewChip, reviewCount, layout = 'owner' }: ChipOptions): StaffChip[] {
  if (!statusChips && !reviewChip) return [];
  const chip = (value: StaffChipValue, count?: number): StaffChip => ({
    value,
    label: t(
      value === 'all'
        ? 'team.filters.all'
        : value === 'present'
          ? 'team.filters.present'
          : value === 'late'
            ? 'team.filters.late'
            : value === 'not_yet'
              ? 'team.filters.notYet'
              : 'team.filters.review',
    ),
    ...(count === undefined ? {} : { count }),
  });
  const review = reviewChip ? [chip('review', reviewCount)] : [];
  const chips = [chip('all', counts.all)];
  if (layout === 'supervisor') {
    chips.push(...review);
    if (statusChips) chips.push(chip('late', counts.late));
  } else {
    if (statusChips) chips.push(chip('present', counts.present), chip('late', counts.late), chip('not_yet', counts.not_yet));
    chips.push(...review);
  }
  return chips;
}

export interface StaffRowTexts {
  subtitle: string;
  pill: { tone: Tone; label: string };
}

/** The supervisor layout's subtitle and pill of one staff row. */
export function staffRowTexts({
  record,
  time,
  roleName,
  attendanceRequired,
}: {
  record: StaffRecord | null;
  time: string;
  roleName?: string | null | undefined;
  attendanceRequired: boolean;
}): StaffRowTexts {
  if (record?.needsReview) {
    return { subtitle: [time, reviewLabel(record)].join(' · '), pill: { tone: 'warning', label: t('team.filters.review') } };
  }
  if (record) return { subtitle: time, pill: { tone: BADGE_TONES[statusBadgeKind(record.status)], label: statusLabel(record.status) } };
  return {
    subtitle: roleName ?? '',
    pill: { tone: 'neutral', label: t(attendanceRequired ? 'team.notYet' : 'team.notRequired') },
  };
}

export interface ExemptTally {
  activeStaff: number;
  exemptClockedIn: number;
  exemptPresent: number;
  exemptLate: number;
}

/** How the staff who need not clock in weigh on the day's counts. */
export function exemptTally(employees: readonly StaffEmployee[], records: readonly StaffRecord[]): ExemptTally {
  const staff = countedStaff(employees);
  const exempt = staff.filter(notRequired);
  const first = firstRecords(records);
  const exemptRecords = exempt.map((e) => first.get(e.id)).filter((r): r is StaffRecord => r !== undefined);
  return {
    activeStaff: staff.length - exempt.length,
    exemptClockedIn: exemptRecords.length,
    exemptPresent: exemptRecords.filter((r) => r.status === 'present' || r.status === 'half_day').length,
    exemptLate: exemptRecords.filter((r) => r.status === 'late').length,
  };
}
