// The service's verdict on a clock action at a moment, and the words its
// status and reason are shown with.
import { t } from '../../core/catalogue/translate';
import type { BadgeKind } from '../../core/ui/status-pill';

export interface ClockEvaluation {
  allowed: boolean;
  reason: string;
  flags: string[];
  geofenceOk: boolean;
  distanceM: number | null;
  localDate: string;
  /** HH:MM, possibly followed by seconds. */
  localTime: string;
  status: string;
  score: number;
  mealEligible: boolean;
}

const statusKeys = {
  present: 'attendance.status.present',
  late: 'attendance.status.late',
  half_day: 'attendance.status.halfDay',
  absent: 'attendance.status.absent',
  leave: 'attendance.status.leave',
  sick: 'attendance.status.sick',
  permission: 'attendance.status.permission',
  holiday: 'attendance.status.holiday',
  incomplete: 'attendance.status.incomplete',
  review_required: 'attendance.status.reviewRequired',
} as const;

const reasonKeys = {
  ok: 'attendance.reason.ok',
  too_early: 'attendance.reason.tooEarly',
  after_window: 'attendance.reason.afterWindow',
  non_working_day: 'attendance.reason.nonWorkingDay',
  outside_geofence: 'attendance.reason.outsideGeofence',
  low_gps_accuracy: 'attendance.reason.lowGpsAccuracy',
  branch_coords_missing: 'attendance.reason.branchCoordsMissing',
} as const;

function keyOf<M extends Record<string, string>>(map: M, value: string): M[keyof M] | undefined {
  return Object.hasOwn(map, value) ? map[value as keyof M] : undefined;
}

const badgeKinds: Record<string, BadgeKind> = {
  present: 'hadir',
  late: 'terlambat',
  absent: 'alpha',
  leave: 'izin',
  sick: 'izin',
  permission: 'izin',
  holiday: 'izin',
};

/** The badge kind deciding a status's tone; anything unlisted is `pending`. */
export function statusBadgeKind(status: string): BadgeKind {
  return Object.hasOwn(badgeKinds, status) ? badgeKinds[status]! : 'pending';
}

/** Any status outside the vocabulary is a refused action: "Ditolak". */
export function statusLabel(status: string): string {
  return t(keyOf(statusKeys, status) ?? 'attendance.status.rejected');
}

/** Any reason outside the vocabulary reads "Belum ada jendela jam". */
export function reasonLabel(reason: string): string {
  return t(keyOf(reasonKeys, reason) ?? 'attendance.reason.noWindow');
}

const FLAGS = [
  'NORMAL',
  'LOW_GPS_ACCURACY',
  'OUTSIDE_GEOFENCE',
  'OFFLINE_SUBMISSION',
  'SUSPICIOUS_TIMESTAMP',
  'DUPLICATE_ATTEMPT',
  'REVIEW_REQUIRED',
  'ABSENT_GENERATED',
  'LATE_REVIEWED',
  'GPS_OVERRIDE',
  'BRANCH_COARSE',
  'BRANCH_COORDS_MISSING',
] as const;

type Flag = (typeof FLAGS)[number];

/** A flag's label; an unknown flag is shown as it is. */
export function flagLabel(flag: string): string {
  return (FLAGS as readonly string[]).includes(flag) ? t(`attendance.flag.${flag as Flag}`) : flag;
}

const REVIEW_PRIORITY = [
  'OUTSIDE_GEOFENCE',
  'LOW_GPS_ACCURACY',
  'SUSPICIOUS_TIMESTAMP',
  'DUPLICATE_ATTEMPT',
  'OFFLINE_SUBMISSION',
  'BRANCH_COARSE',
  'BRANCH_COORDS_MISSING',
] as const;

/** The short reason beside a record that needs review: its weightiest flag, else "Telat" or "Perlu dicek". */
export function reviewLabel(record: { status: string; clockInFlags: readonly string[]; clockOutFlags: readonly string[] }): string {
  const flags = [...record.clockInFlags, ...record.clockOutFlags];
  const found = REVIEW_PRIORITY.find((flag) => flags.includes(flag));
  if (found) return flagLabel(found);
  return record.status === 'late' ? statusLabel('late') : t('attendance.status.reviewRequired');
}
