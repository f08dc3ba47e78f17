import { describe, expect, it } from 'vitest';
import type { ClockEvaluation } from './evaluation';
import {
  blockingReason,
  clockAbility,
  isStaleOpenDay,
  locationLine,
  reminderTime,
  selfieRequired,
  splitByWeek,
  type ClockConditions,
  type QueuedAction,
} from './clock-rules';

const ready: ClockConditions = {
  mobileHost: true,
  hasEmployee: true,
  employeeActive: true,
  snapshotLoading: false,
  submitting: false,
  sheetOpen: false,
  mayClockIn: true,
  mayClockOut: true,
  open: false,
  hasRecord: false,
  queue: [],
};

describe('clockAbility', () => {
  const inQueue = (status: QueuedAction['status']): QueuedAction => ({ eventType: 'clock_in', status });
  const outQueue: QueuedAction = { eventType: 'clock_out', status: 'pending' };
  it.each([
    ['no record', {}, 'clock_in', true, false],
    ['open day', { open: true, hasRecord: true }, 'clock_out', false, true],
    ['closed day', { hasRecord: true }, 'clock_in', false, false],
    ['desktop', { mobileHost: false }, 'clock_in', false, false],
    ['inactive employee', { employeeActive: false }, 'clock_in', false, false],
    ['no employee', { hasEmployee: false }, 'clock_in', false, false],
    ['snapshot loading', { snapshotLoading: true }, 'clock_in', false, false],
    ['sheet open', { open: true, hasRecord: true, sheetOpen: true }, 'clock_out', false, false],
    ['no clock-in right', { mayClockIn: false }, 'clock_in', false, false],
    ['no clock-out right', { open: true, hasRecord: true, mayClockOut: false }, 'clock_out', false, false],
    ['clock-in waiting in the queue', { queue: [inQueue('pending')] }, 'clock_out', false, true],
    ['clock-in being sent', { queue: [inQueue('syncing')] }, 'clock_out', false, true],
    ['failed clock-in in the queue', { queue: [inQueue('failed')] }, 'clock_in', false, false],
    ['clock-out already queued', { open: true, hasRecord: true, queue: [outQueue] }, 'clock_out', false, false],
  ] as const)('%s', (_, change, next, canClockIn, canClockOut) => {
    expect(clockAbility({ ...ready, ...change })).toEqual({ next, canClockIn, canClockOut });
  });
});

describe('blockingReason', () => {
  const evaluation = (allowed: boolean, reason: string, flags: string[]): ClockEvaluation => ({
    allowed,
    reason,
    flags,
    geofenceOk: false,
    distanceM: null,
    localDate: '2026-03-16',
    localTime: '07:05:00',
    status: allowed ? 'present' : 'rejected',
    score: 0,
    mealEligible: false,
  });
  it('refuses a clock-in for any verdict that is not allowed', () => {
    expect(blockingReason('clock_in', evaluation(false, 'too_early', ['NORMAL']))).toBe('Terlalu awal');
    expect(blockingReason('clock_in', evaluation(false, 'whatever', []))).toBe('Belum ada jendela jam');
    expect(blockingReason('clock_in', evaluation(true, 'ok', ['NORMAL']))).toBeUndefined();
  });
  it('refuses a clock-out only for the position, in order of weight', () => {
    expect(blockingReason('clock_out', evaluation(false, 'after_window', ['NORMAL']))).toBeUndefined();
    expect(blockingReason('clock_out', evaluation(false, 'outside_geofence', ['OUTSIDE_GEOFENCE', 'LOW_GPS_ACCURACY']))).toBe(
      'Akurasi GPS terlalu rendah',
    );
    expect(blockingReason('clock_out', evaluation(false, 'x', ['OUTSIDE_GEOFENCE', 'BRANCH_COORDS_MISSING']))).toBe(
      'Koordinat cabang belum diisi',
    );
    expect(blockingReason('clock_out', evaluation(false, 'x', ['OUTSIDE_GEOFENCE']))).toBe('Di luar area cabang');
  });
});

it('asks for a selfie unless the rule says false', () => {
  expect([selfieRequired(null), selfieRequired({}), selfieRequired({ selfieRequired: true }), selfieRequired({ selfieRequired: false })]).toEqual([
    true,
    true,
    true,
    false,
  ]);
});

it('shows the location line only inside the radius', () => {
  expect(locationLine({ geofenceOk: false, distanceM: 3 }, 'Lokasi sesuai')).toBeNull();
  expect(locationLine({ geofenceOk: true, distanceM: null }, 'Lokasi sesuai')).toBe('Lokasi sesuai');
  expect(locationLine({ geofenceOk: true, distanceM: 12.6 }, 'Lokasi sesuai')).toBe('Lokasi sesuai · 13 m');
});

describe('splitByWeek', () => {
  const days = ['2026-03-19', '2026-03-16', '2026-03-15', '2026-03-09'].map((localDate) => ({ localDate }));
  it('puts Monday up to today in this week, keeping the order', () => {
    expect(splitByWeek(days, '2026-03-18')).toEqual({
      thisWeek: [{ localDate: '2026-03-16' }],
      earlier: [{ localDate: '2026-03-19' }, { localDate: '2026-03-15' }, { localDate: '2026-03-09' }],
      earlierTitle: 'earlier',
    });
  });
  it('counts a Sunday in the week of the Monday before it', () => {
    expect(splitByWeek(days, '2026-03-15').thisWeek.map((d) => d.localDate)).toEqual(['2026-03-15', '2026-03-09']);
  });
  it('without a date, everything is history', () => {
    expect(splitByWeek(days, null)).toMatchObject({ thisWeek: [], earlierTitle: 'history' });
    expect(splitByWeek(days, null).earlier).toHaveLength(4);
  });
});

describe('isStaleOpenDay', () => {
  const at = (iso: string) => Date.parse(iso);
  // 08:00 and 10:00 in Jakarta on 16 March.
  const openFrom = (clockInAt: string) => ({ open: true, record: { localDate: '2026-03-16', clockInAt } as never });
  it.each([
    ['the same day, late evening', '2026-03-16T01:00:00Z', '2026-03-16', '2026-03-16T16:00:00Z', false],
    ['next day, 16 h after an 08:00 clock-in', '2026-03-16T01:00:00Z', '2026-03-17', '2026-03-16T17:00:00Z', true],
    ['next day 00:00, clock-in at 10:00', '2026-03-16T03:00:00Z', '2026-03-17', '2026-03-16T17:00:00Z', false],
    ['next day 02:00, clock-in at 10:00', '2026-03-16T03:00:00Z', '2026-03-17', '2026-03-16T19:00:00Z', true],
  ] as const)('%s', (_, clockInAt, today, now, stale) => {
    expect(isStaleOpenDay(openFrom(clockInAt), today, at(now))).toBe(stale);
  });
  it('a closed day is never stale', () => {
    expect(isStaleOpenDay({ ...openFrom('2026-03-10T01:00:00Z'), open: false }, '2026-03-17', at('2026-03-17T00:00:00Z'))).toBe(false);
  });
});

describe('reminderTime', () => {
  const zone = 'Asia/Jakarta';
  it.each([
    ['end 17:00, in 08:00: the same day', '17:00', '2026-03-16T01:00:00Z', '2026-03-16T02:00:00Z', '2026-03-16T10:00:00.000Z'],
    ['end 02:00, in 20:00: the next day', '02:00', '2026-03-16T13:00:00Z', '2026-03-16T14:00:00Z', '2026-03-16T19:00:00.000Z'],
    ['in after the end, end passed: none', '17:00', '2026-03-16T11:00:00Z', '2026-03-17T11:00:00Z', undefined],
    ['no work end: none', null, '2026-03-16T01:00:00Z', '2026-03-16T02:00:00Z', undefined],
    ['unreadable clock-in: none', '17:00', 'kemarin', '2026-03-16T02:00:00Z', undefined],
  ] as const)('%s', (_, end, clockInAt, now, expected) => {
    const time = reminderTime(end, clockInAt, zone, Date.parse(now));
    expect(time === undefined ? undefined : new Date(time).toISOString()).toBe(expected);
  });
});
