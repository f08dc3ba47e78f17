// The rules of the record screen: who may act on a record, which failure line
// a failed load shows, the evidence rows, the correction form (its status
// options, rule defaults and the request it sends) and the lines describing
// each past correction. Pure.
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { formatDateTime, formatDayMonth, formatTime, localDateOf, toZonedInput, zonedInputToInstant } from '../../core/datetime';
import { ApiError } from '../../core/http';
import type { Me } from '../../core/me';
import { formatRupiah } from '../../core/money';
import type { AttendanceRecord } from './api';
import { flagLabel, statusLabel } from './evaluation';
import { isNetworkFailure } from './network-failure';
import type { Adjustment, CorrectionRequest } from './record-api';

export type RecordVariant = 'self' | 'team';

export function recordVariant(me: Me, record: Pick<AttendanceRecord, 'employeeId'>): RecordVariant {
  return me.employee?.id != null && me.employee.id === record.employeeId ? 'self' : 'team';
}

export interface RecordRights {
  mayCorrect: boolean;
  mayMarkGpsValid: boolean;
  mayMarkReviewed: boolean;
}

/** On their own record a principal acts only when they may also manage roles. */
export function recordRights(me: Me, record: Pick<AttendanceRecord, 'employeeId'>): RecordRights {
  const allowed = recordVariant(me, record) === 'team' || can(me, 'role.manage');
  return {
    mayCorrect: allowed && can(me, 'attendance.correct'),
    mayMarkGpsValid: allowed && can(me, 'attendance.correct') && can(me, 'attendance.override'),
    mayMarkReviewed: allowed && can(me, 'attendance.review'),
  };
}

/** The one line shown in place of a record that did not load. */
export function recordLoadFailure(error: unknown): string {
  if (error instanceof ApiError && error.status === 404) return t('attendance.record.notFound');
  if (error instanceof ApiError && error.status === 403) return t('attendance.record.forbidden');
  if (error && !isNetworkFailure(error)) return t('common.errorDescription');
  return t('common.notConnected');
}

/** "Tandai sudah dicek" is for a late arrival nobody has signed off yet. */
export function offersMarkReviewed(record: Pick<AttendanceRecord, 'status' | 'clockInFlags'>, rights: RecordRights): boolean {
  return rights.mayMarkReviewed && record.status === 'late' && !record.clockInFlags.includes('LATE_REVIEWED');
}

const NON_ATTENDANCE = ['absent', 'leave', 'sick', 'permission', 'holiday'];

/** A day without a real position: a non-attendance status, a generated absence, or no reading at all. */
export function positionHidden(
  record: Pick<AttendanceRecord, 'status' | 'clockInFlags' | 'clockInLatitude' | 'clockInLongitude' | 'clockInAccuracyM'>,
): boolean {
  return (
    NON_ATTENDANCE.includes(record.status) ||
    record.clockInFlags.includes('ABSENT_GENERATED') ||
    (!record.clockInLatitude && !record.clockInLongitude && !record.clockInAccuracyM)
  );
}

export type EvidenceRowKey = 'status' | 'branch' | 'meal' | 'geofence' | 'distance' | 'accuracy' | 'score' | 'flags' | 'hidden';

export interface EvidenceRow {
  key: EvidenceRowKey;
  label: string;
  /** Absent for the status row, which shows the status pill. */
  text?: string;
  warning?: boolean;
}

const metres = (value: number) => `${Math.round(value)} m`;

/** The evidence rows in the order of the variant; the status row only when asked. */
export function evidenceRows(record: AttendanceRecord, variant: RecordVariant, showStatus: boolean): EvidenceRow[] {
  const hidden = positionHidden(record);
  const rows: Partial<Record<EvidenceRowKey, EvidenceRow>> = {
    status: { key: 'status', label: t('attendance.record.rows.status') },
    branch: { key: 'branch', label: t('attendance.record.rows.branch'), text: record.branchName },
    meal: {
      key: 'meal',
      label: t('attendance.record.rows.meal'),
      text: record.mealEligible ? formatRupiah(record.mealAllowanceAmount) : t('attendance.record.rows.noMeal'),
    },
    score: { key: 'score', label: t('attendance.record.rows.score'), text: String(record.score) },
  };
  if (hidden) {
    rows.hidden = { key: 'hidden', label: t('attendance.record.rows.location'), text: t('attendance.record.rows.positionHidden') };
  } else {
    rows.geofence = record.clockInGeofenceOk
      ? { key: 'geofence', label: t('attendance.record.rows.location'), text: t('attendance.record.rows.insideArea') }
      : { key: 'geofence', label: t('attendance.record.rows.location'), text: t('attendance.record.rows.outsideArea'), warning: true };
    if (record.clockInDistanceM != null) {
      rows.distance = {
        key: 'distance',
        label: t(variant === 'self' ? 'attendance.record.rows.distanceToBranch' : 'attendance.record.rows.distance'),
        text: metres(record.clockInDistanceM),
      };
    }
    rows.accuracy = record.clockInAccuracyOk
      ? { key: 'accuracy', label: t('attendance.record.rows.accuracy'), text: metres(record.clockInAccuracyM) }
      : {
          key: 'accuracy',
          label: t('attendance.record.rows.accuracy'),
          text: `${metres(record.clockInAccuracyM)} · ${t('attendance.record.rows.accuracyLow')}`,
          warning: true,
        };
  }
  const flags = [...new Set([...record.clockInFlags, ...record.clockOutFlags])];
  if (flags.length > 0) rows.flags = { key: 'flags', label: t('attendance.record.rows.flags'), text: flags.map(flagLabel).join(', ') };
  if (!showStatus) delete rows.status;

  const order: EvidenceRowKey[] =
    variant === 'self'
      ? ['status', 'branch', hidden ? 'hidden' : 'distance', 'meal', 'geofence', 'accuracy', 'score', 'flags']
      : ['status', 'geofence', 'distance', hidden ? 'hidden' : 'accuracy', 'meal', 'branch', 'score', 'flags'];
  return order.flatMap((key) => (rows[key] ? [rows[key]] : []));
}

/** What of a branch rule's windows the correction form reads. */
export interface RuleWindow {
  status: string;
  score: number;
  mealEligible: boolean;
}

export interface StatusOption {
  value: string;
  label: string;
}

/** The window statuses of the rule (present, late, half_day), then absent, leave, sick, then the record's own. */
export function statusOptions(windows: readonly RuleWindow[], current: string): StatusOption[] {
  const used = ['present', 'late', 'half_day'].filter((status) => windows.some((w) => w.status === status));
  const values = [...used, 'absent', 'leave', 'sick'];
  if (!values.includes(current)) values.push(current);
  return values.map((value) => ({ value, label: statusLabel(value) }));
}

/** The score and meal a status brings: the first window with it, else none for a day off, else nothing. */
export function statusDefaults(windows: readonly RuleWindow[], status: string): { score: number; mealEligible: boolean } | undefined {
  const window = windows.find((w) => w.status === status);
  if (window) return { score: window.score, mealEligible: window.mealEligible };
  if (status === 'absent' || status === 'leave' || status === 'sick') return { score: 0, mealEligible: false };
  return undefined;
}

export interface CorrectionForm {
  status: string;
  /** As typed. */
  score: string;
  mealEligible: boolean;
  /** YYYY-MM-DDTHH:MM in the record's zone; empty when missing. */
  clockIn: string;
  clockOut: string;
  markGpsValid: boolean;
  reason: string;
}

export function correctionFormOf(record: AttendanceRecord, zone: string): CorrectionForm {
  return {
    status: record.status,
    score: String(record.score),
    mealEligible: record.mealEligible,
    clockIn: toZonedInput(record.clockInAt, zone),
    clockOut: toZonedInput(record.clockOutAt, zone),
    markGpsValid: false,
    reason: '',
  };
}

export type CorrectionBuild = { ok: true; request: CorrectionRequest } | { ok: false; error: string };

const DECIMAL = /^[+-]?(\d+(\.\d*)?|\.\d+)$/;

/**
 * The request for the changed fields only. A score field left blank is no
 * change (it is not read as 0), just like a blank clock-in; a clock-out
 * cleared on purpose removes the clock-out.
 */
export function buildCorrection(form: CorrectionForm, initial: CorrectionForm, record: AttendanceRecord, zone: string): CorrectionBuild {
  const failed = { ok: false, error: t('attendance.record.form.saveFailed') } as const;
  const reason = form.reason.trim();
  if ([...reason].length < 3) return { ok: false, error: t('attendance.record.form.reasonShort') };

  const scoreText = form.score.trim();
  let score: number | undefined;
  if (scoreText !== '') {
    if (!DECIMAL.test(scoreText)) return failed;
    score = Number(scoreText);
    if (!Number.isInteger(score) || score < 0 || score > 100) return failed;
  }

  const request: CorrectionRequest = { reason };
  if (form.status && form.status !== record.status) request.status = form.status;
  if (score !== undefined && score !== record.score) request.score = score;
  if (form.mealEligible !== record.mealEligible) request.mealEligible = form.mealEligible;

  if (form.clockIn !== initial.clockIn) {
    const clockInAt = form.clockIn.trim() === '' ? undefined : zonedInputToInstant(form.clockIn, zone);
    if (clockInAt) request.clockInAt = clockInAt;
  }
  if (form.clockOut !== initial.clockOut) {
    if (form.clockOut.trim() === '') {
      request.clockOutAt = null;
    } else {
      const clockOutAt = zonedInputToInstant(form.clockOut, zone);
      if (!clockOutAt) return failed;
      request.clockOutAt = clockOutAt;
    }
  }
  if (form.markGpsValid) request.markGpsValid = true;

  const changed = ['status', 'score', 'mealEligible', 'clockInAt', 'clockOutAt'].some((key) => key in request);
  if (!changed && !form.markGpsValid) return { ok: false, error: t('attendance.record.form.noChange') };
  return { ok: true, request };
}

const VERDICTS = ['clockInGeofenceOk', 'clockInAccuracyOk', 'clockOutGeofenceOk', 'clockOutAccuracyOk'] as const;

function hhmm(instant: string | null | undefined, zone: string | undefined): string {
  return instant ? formatTime(instant, zone ?? '') : '–';
}

/** What a correction changed, by its first difference: status, times, meal, score, position verdicts. */
export function adjustmentTitle(adjustment: Pick<Adjustment, 'previous' | 'next'>, zone: string | undefined): string {
  const { previous: was, next: is } = adjustment;
  if (was.status !== is.status) return t('attendance.record.history.status', { old: statusLabel(was.status), new: statusLabel(is.status) });
  if (was.clockInAt !== is.clockInAt) {
    return t('attendance.record.history.clockIn', { old: hhmm(was.clockInAt, zone), new: hhmm(is.clockInAt, zone) });
  }
  if (was.clockOutAt !== is.clockOutAt) {
    return t('attendance.record.history.clockOut', { old: hhmm(was.clockOutAt, zone), new: hhmm(is.clockOutAt, zone) });
  }
  if (was.mealEligible !== is.mealEligible) {
    return t(is.mealEligible ? 'attendance.record.history.mealOn' : 'attendance.record.history.mealOff');
  }
  if (was.score !== is.score) return t('attendance.record.history.score', { old: String(was.score), new: String(is.score) });
  if (VERDICTS.some((key) => was[key] !== is[key])) return t('attendance.record.history.gps');
  return t('attendance.record.history.other');
}

/** Who, when and why: the actor, the time in the zone (a full date without one) and the reason. */
export function adjustmentByline(adjustment: Pick<Adjustment, 'actorDisplayName' | 'actorUserId' | 'createdAt' | 'reason'>, zone: string | undefined): string {
  const actor = adjustment.actorDisplayName || adjustment.actorUserId;
  const date = zone ? localDateOf(adjustment.createdAt, zone) : undefined;
  const when = zone
    ? date
      ? `${formatDayMonth(date)} ${formatTime(adjustment.createdAt, zone)}`
      : ''
    : formatDateTime(adjustment.createdAt);
  return [actor, when, adjustment.reason].filter((part) => part).join(' · ');
}
