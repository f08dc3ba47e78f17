// The service's verdict on a clock action at a moment, and the words its
// status and reason are shown with.
import { t } from '../../core/catalogue/translate';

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

/** Any status outside the vocabulary is a refused action: "Ditolak". */
export function statusLabel(status: string): string {
  return t(keyOf(statusKeys, status) ?? 'attendance.status.rejected');
}

/** Any reason outside the vocabulary reads "Belum ada jendela jam". */
export function reasonLabel(reason: string): string {
  return t(keyOf(reasonKeys, reason) ?? 'attendance.reason.noWindow');
}
