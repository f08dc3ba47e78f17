// What the attendance screen may offer, and how it reads a day: the next
// clock action, what blocks it, the location line, the week split of the
// history, stale open days and the clock-out reminder.
import { addDays, localDateOf, readInstant, zonedInputToInstant } from '../../core/datetime';
import type { AttendanceRecord, TodaySnapshot } from './api';
import type { ClockEvaluation } from './evaluation';
import { reasonLabel } from './evaluation';
import type { ClockEventType, QueueStatus } from './queue-entry';

export interface QueuedAction {
  eventType: ClockEventType;
  status: QueueStatus;
}

export interface ClockAbility {
  /** The one button's action. */
  next: ClockEventType;
  canClockIn: boolean;
  canClockOut: boolean;
}

export interface ClockConditions {
  mobileHost: boolean;
  hasEmployee: boolean;
  employeeActive: boolean;
  snapshotLoading: boolean;
  submitting: boolean;
  sheetOpen: boolean;
  mayClockIn: boolean;
  mayClockOut: boolean;
  open: boolean;
  hasRecord: boolean;
  queue: readonly QueuedAction[];
}

const liveClockIn = (queue: readonly QueuedAction[]) =>
  queue.some((entry) => entry.eventType === 'clock_in' && (entry.status === 'pending' || entry.status === 'syncing'));

export function clockAbility(c: ClockConditions): ClockAbility {
  const ready = c.mobileHost && c.hasEmployee && c.employeeActive && !c.snapshotLoading && !c.submitting && !c.sheetOpen;
  const queuedIn = c.queue.some((entry) => entry.eventType === 'clock_in');
  const queuedOut = c.queue.some((entry) => entry.eventType === 'clock_out');
  const openDay = c.open || liveClockIn(c.queue);
  return {
    next: openDay ? 'clock_out' : 'clock_in',
    canClockIn: ready && c.mayClockIn && !c.open && !c.hasRecord && !queuedIn,
    canClockOut: ready && c.mayClockOut && openDay && !queuedOut,
  };
}

/** The reason label that stops an action, or nothing. A clock-out stops only for the position. */
export function blockingReason(action: ClockEventType, evaluation: ClockEvaluation): string | undefined {
  if (action === 'clock_in') return evaluation.allowed ? undefined : reasonLabel(evaluation.reason);
  if (evaluation.flags.includes('BRANCH_COORDS_MISSING')) return reasonLabel('branch_coords_missing');
  if (evaluation.flags.includes('LOW_GPS_ACCURACY')) return reasonLabel('low_gps_accuracy');
  if (evaluation.flags.includes('OUTSIDE_GEOFENCE')) return reasonLabel('outside_geofence');
  return undefined;
}

/** Anything but an explicit `false` (a missing rule included) asks for a selfie. */
export function selfieRequired(rule: { selfieRequired?: boolean } | null | undefined): boolean {
  return rule?.selfieRequired !== false;
}

/** "Lokasi sesuai · 12 m" inside the radius; nothing outside it. */
export function locationLine(evaluation: Pick<ClockEvaluation, 'geofenceOk' | 'distanceM'> | null | undefined, fits: string): string | null {
  if (!evaluation?.geofenceOk) return null;
  if (evaluation.distanceM === null) return fits;
  return `${fits} · ${Math.round(evaluation.distanceM)} m`;
}

const NON_ATTENDANCE = new Set(['absent', 'leave', 'sick', 'permission', 'holiday']);

/** A day without real clock times: a non-attendance status or a generated absence. */
export function hasNoClockTimes(record: Pick<AttendanceRecord, 'status' | 'clockInFlags'>): boolean {
  return NON_ATTENDANCE.has(record.status) || record.clockInFlags.includes('ABSENT_GENERATED');
}

/** The Monday of the week holding the date. */
export function mondayOf(localDate: string): string {
  const [year, month, day] = localDate.split('-').map(Number) as [number, number, number];
  const weekday = new Date(Date.UTC(year, month - 1, day)).getUTCDay();
  return addDays(localDate, -((weekday + 6) % 7));
}

export interface WeekSplit<R> {
  thisWeek: R[];
  earlier: R[];
  /** "Sebelumnya", or "Riwayat" when nothing falls in this week and there is no date to split by. */
  earlierTitle: 'earlier' | 'history';
}

/** Records from this week's Monday up to today go to "Minggu ini", the rest after it; the order is kept. */
export function splitByWeek<R extends { localDate: string }>(records: readonly R[], today: string | null | undefined): WeekSplit<R> {
  const thisWeek: R[] = [];
  const earlier: R[] = [];
  const monday = today ? mondayOf(today) : null;
  for (const record of records) {
    if (today && monday && record.localDate >= monday && record.localDate <= today) thisWeek.push(record);
    else earlier.push(record);
  }
  return { thisWeek, earlier, earlierTitle: thisWeek.length === 0 && !today ? 'history' : 'earlier' };
}

export const STALE_OPEN_MS = 57_600_000;

/** An open record of an earlier local day whose clock-in is 16 hours or more ago. */
export function isStaleOpenDay(
  snapshot: Pick<TodaySnapshot, 'record' | 'open'> | null | undefined,
  today: string | null | undefined,
  now: number,
): boolean {
  const record = snapshot?.record;
  if (!snapshot?.open || !record || !today || record.localDate === today) return false;
  const clockIn = readInstant(record.clockInAt);
  return clockIn !== undefined && now - clockIn >= STALE_OPEN_MS;
}

/**
 * When to remind an open day to clock out: the work end on the clock-in's
 * local date, or on the next date when that is not after the clock-in (a day
 * ending after midnight); nothing when it has passed or cannot be told.
 */
export function reminderTime(
  workEndTime: string | null | undefined,
  clockInAt: string | null | undefined,
  zone: string,
  now: number,
): number | undefined {
  if (!workEndTime) return undefined;
  const clockIn = readInstant(clockInAt);
  const date = localDateOf(clockInAt, zone);
  if (clockIn === undefined || !date) return undefined;
  const endOn = (day: string) => readInstant(zonedInputToInstant(`${day}T${workEndTime.slice(0, 5)}`, zone));
  let end = endOn(date);
  if (end !== undefined && end <= clockIn) end = endOn(addDays(date, 1));
  if (end === undefined) return undefined;
  return end > now ? end : undefined;
}
