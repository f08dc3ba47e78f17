import { QueryClient } from '@tanstack/react-query';
import { describe, expect, it, vi } from 'vitest';
import { afterClockAction, attendanceKeys, clockActionForm, newActionKey, type AttendanceRecord, type TodaySnapshot } from './api';

describe('clockActionForm', () => {
  it('sends the parts in order, the selfie as selfie.jpg, and leaves out what is not given', async () => {
    const selfie = new Blob([new Uint8Array([0xff, 0xd8, 0xff])], { type: 'image/jpeg' });
    const form = clockActionForm({
      latitude: -5.1339,
      longitude: 119.4881,
      accuracyM: 8,
      deviceAt: '2026-03-15T23:05:00.000Z',
      idempotencyKey: 'k-1',
      photoChecksum: 'ab'.repeat(32),
      selfie,
    });
    expect([...form.keys()]).toEqual(['latitude', 'longitude', 'accuracyM', 'deviceAt', 'idempotencyKey', 'photoChecksum', 'selfie']);
    expect(form.get('latitude')).toBe('-5.1339');
    expect((form.get('selfie') as File).name).toBe('selfie.jpg');

    const bare = clockActionForm({ latitude: 1, longitude: 2, accuracyM: 3, offline: true, deviceAt: 'x' });
    expect([...bare.entries()]).toEqual([
      ['latitude', '1'],
      ['longitude', '2'],
      ['accuracyM', '3'],
      ['deviceAt', 'x'],
      ['offline', '1'],
    ]);
  });

  it('makes keys the service accepts', () => {
    const keys = new Set(Array.from({ length: 50 }, newActionKey));
    expect(keys.size).toBe(50);
    for (const key of keys) expect(key).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });
});

describe('afterClockAction', () => {
  it('writes the record into the snapshot at once, then invalidates in order', async () => {
    const client = new QueryClient();
    const snapshot = { record: null, open: false, employee: null, branch: null, evaluation: null, staleOpen: null } satisfies TodaySnapshot;
    client.setQueryData(attendanceKeys.today, snapshot);
    const record = { id: 'r1', status: 'present' } as AttendanceRecord;
    const invalidate = vi.spyOn(client, 'invalidateQueries');

    await afterClockAction(client, 'clock_in', record);
    expect(client.getQueryData<TodaySnapshot>(attendanceKeys.today)).toMatchObject({ record, open: true });
    expect(invalidate.mock.calls.map(([filters]) => filters?.queryKey)).toEqual([
      ['attendance-queue'],
      ['attendance-today'],
      ['attendance-records'],
      ['attendance-review'],
      ['payroll-me'],
      ['payroll-periods'],
      ['payroll'],
    ]);

    await afterClockAction(client, 'clock_out', record);
    expect(client.getQueryData<TodaySnapshot>(attendanceKeys.today)?.open).toBe(false);
  });
});
