import { describe, expect, it } from 'vitest';
import { serviceHoldsAction, type ConflictSnapshot } from './queue-conflict';
import type { QueueEntry } from './queue-entry';

const entry = (fields: Partial<QueueEntry>): QueueEntry => ({
  id: 'key-1',
  organizationId: 'org-1',
  employeeId: 'emp-1',
  eventType: 'clock_in',
  deviceAt: '2026-03-16T01:00:00.000Z',
  latitude: -6.2,
  longitude: 106.8,
  accuracyM: 10,
  photo: null,
  photoChecksum: null,
  retryCount: 0,
  lastError: null,
  createdAt: '2026-03-16T01:00:01.000Z',
  status: 'syncing',
  ...fields,
});

const record = {
  employeeId: 'emp-1',
  localDate: '2026-03-16',
  status: 'present',
  clockInAt: '2026-03-16T01:00:02.000Z' as string | null,
  clockOutAt: null as string | null,
};
const snapshot = (fields: Partial<typeof record> | null, timezone: string | null = 'Asia/Jakarta'): ConflictSnapshot => ({
  record: fields === null ? null : { ...record, ...fields },
  branch: { timezone },
});

describe('does the service already hold the action', () => {
  it.each([
    { label: 'clock-in of the same day', entry: {}, snapshot: snapshot({}), held: true },
    { label: 'clock-in of an earlier day while today is clocked in', entry: { deviceAt: '2026-03-15T01:00:00.000Z' }, snapshot: snapshot({}), held: false },
    // 23:30 in Jakarta is already 00:30 of the next day in Makassar.
    { label: 'the day is the branch zone’s: Makassar', entry: { deviceAt: '2026-03-15T16:30:00.000Z' }, snapshot: snapshot({}, 'Asia/Makassar'), held: true },
    { label: 'the day is the branch zone’s: Jakarta', entry: { deviceAt: '2026-03-15T16:30:00.000Z' }, snapshot: snapshot({}), held: false },
    { label: 'no branch zone to tell the day', entry: {}, snapshot: snapshot({}, null), held: false },
    { label: 'no record', entry: {}, snapshot: snapshot(null), held: false },
    { label: 'another employee’s record', entry: {}, snapshot: snapshot({ employeeId: 'emp-2' }), held: false },
    { label: 'a generated absence', entry: {}, snapshot: snapshot({ status: 'absent', clockInAt: '2026-03-16T01:00:02.000Z' }), held: false },
    { label: 'a day on leave', entry: {}, snapshot: snapshot({ status: 'leave' }), held: false },
    { label: 'a record without clock-in', entry: {}, snapshot: snapshot({ clockInAt: null }), held: false },
    { label: 'clock-out recorded after the clock-in', entry: { eventType: 'clock_out' as const, deviceAt: '2026-03-16T10:00:00.000Z' }, snapshot: snapshot({ clockOutAt: '2026-03-16T10:00:01.000Z' }), held: true },
    { label: 'clock-out at the very clock-in', entry: { eventType: 'clock_out' as const, deviceAt: '2026-03-16T01:00:02.000Z' }, snapshot: snapshot({ clockOutAt: '2026-03-16T10:00:01.000Z' }), held: true },
    { label: 'clock-out from before the clock-in', entry: { eventType: 'clock_out' as const, deviceAt: '2026-03-15T20:00:00.000Z' }, snapshot: snapshot({ clockOutAt: '2026-03-16T10:00:01.000Z' }), held: false },
    { label: 'clock-out while the day is open', entry: { eventType: 'clock_out' as const, deviceAt: '2026-03-16T10:00:00.000Z' }, snapshot: snapshot({}), held: false },
  ])('$label → $held', ({ entry: fields, snapshot: given, held }) => {
    expect(serviceHoldsAction(entry(fields), given)).toBe(held);
  });
});
