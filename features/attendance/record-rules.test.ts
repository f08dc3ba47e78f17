import { describe, expect, it } from 'vitest';
import { principal } from '../../core/frame/test-principals';
import { ApiError } from '../../core/http';
import type { AttendanceRecord } from './api';
import {
  adjustmentByline,
  adjustmentTitle,
  buildCorrection,
  correctionFormOf,
  evidenceRows,
  offersMarkReviewed,
  recordLoadFailure,
  recordRights,
  statusDefaults,
  statusOptions,
  type CorrectionForm,
} from './record-rules';

const ZONE = 'Asia/Jakarta';

// A late day: in at 08:30 WIB, out at 17:05 WIB.
const record = (extra: Partial<AttendanceRecord> = {}): AttendanceRecord => ({
  id: 'rec-1',
  employeeId: 'emp-9',
  branchId: 'br-1',
  localDate: '2025-03-10',
  status: 'late',
  score: 75,
  mealEligible: true,
  mealAllowanceAmount: 15000,
  clockInAt: '2025-03-10T01:30:00.000Z',
  clockInDeviceAt: null,
  clockInLatitude: -6.2,
  clockInLongitude: 106.9,
  clockInAccuracyM: 12.4,
  clockInDistanceM: 35.6,
  clockInGeofenceOk: true,
  clockInAccuracyOk: true,
  clockInHasSelfie: true,
  clockInFlags: ['NORMAL'],
  clockOutAt: '2025-03-10T10:05:00.000Z',
  clockOutDeviceAt: null,
  clockOutLatitude: null,
  clockOutLongitude: null,
  clockOutAccuracyM: null,
  clockOutDistanceM: null,
  clockOutGeofenceOk: true,
  clockOutAccuracyOk: true,
  clockOutHasSelfie: true,
  clockOutFlags: ['NORMAL'],
  createdAt: '2025-03-10T01:30:00.000Z',
  updatedAt: '2025-03-10T10:05:00.000Z',
  employeeDisplayName: 'Agus Setiawan',
  branchName: 'Jakarta',
  needsReview: true,
  ...extra,
});

describe('recordRights', () => {
  const reviewer = (permissions: string[]) => principal({ permissions, employee: { id: 'emp-1', branchId: 'br-1', status: 'active' } });
  it.each([
    ['supervisor on a team record', ['attendance.review', 'attendance.correct'], 'emp-9', { mayCorrect: true, mayMarkGpsValid: false, mayMarkReviewed: true }],
    ['supervisor on their own record', ['attendance.review', 'attendance.correct'], 'emp-1', { mayCorrect: false, mayMarkGpsValid: false, mayMarkReviewed: false }],
    [
      'owner on their own record',
      ['attendance.review', 'attendance.correct', 'attendance.override', 'role.manage'],
      'emp-1',
      { mayCorrect: true, mayMarkGpsValid: true, mayMarkReviewed: true },
    ],
    ['employee', ['attendance.view_own'], 'emp-1', { mayCorrect: false, mayMarkGpsValid: false, mayMarkReviewed: false }],
  ])('%s', (_, permissions, employeeId, rights) => {
    expect(recordRights(reviewer(permissions), { employeeId })).toEqual(rights);
  });

  it('offers "Tandai sudah dicek" only for a late day not yet signed off', () => {
    const rights = { mayCorrect: true, mayMarkGpsValid: false, mayMarkReviewed: true };
    expect(offersMarkReviewed(record(), rights)).toBe(true);
    expect(offersMarkReviewed(record({ clockInFlags: ['LATE_REVIEWED'] }), rights)).toBe(false);
    expect(offersMarkReviewed(record({ status: 'present' }), rights)).toBe(false);
    expect(offersMarkReviewed(record(), { ...rights, mayMarkReviewed: false })).toBe(false);
  });
});

describe('recordLoadFailure', () => {
  it.each([
    [new ApiError('NOT_FOUND', 'x', 404), 'Catatan tidak ditemukan.'],
    [new ApiError('FORBIDDEN', 'x', 403), 'Tidak punya izin.'],
    [new ApiError('BAD_REQUEST', 'x', 400), 'Tampilan ini gagal dimuat. Coba buka ulang halaman.'],
    [new ApiError('INTERNAL', 'x', 503), 'Belum terhubung'],
    [new TypeError('Failed to fetch'), 'Belum terhubung'],
    [null, 'Belum terhubung'],
  ])('%s → %s', (error, line) => {
    expect(recordLoadFailure(error)).toBe(line);
  });
});

describe('evidenceRows', () => {
  const lines = (r: AttendanceRecord, variant: 'self' | 'team', showStatus = true) =>
    evidenceRows(r, variant, showStatus).map((row) => `${row.label}${row.text === undefined ? '' : `: ${row.text}`}${row.warning ? ' !' : ''}`);

  it('orders the rows of the employee’s own view', () => {
    expect(lines(record(), 'self')).toEqual([
      'Status',
      'Cabang: Jakarta',
      'Jarak ke cabang: 36 m',
      'Uang makan: Rp15.000',
      'Lokasi: Di dalam area cabang',
      'Akurasi: 12 m',
      'Skor: 75',
      'Tanda lokasi: Normal',
    ]);
  });

  it('orders the rows of the team view, with the warnings', () => {
    const outside = record({
      clockInGeofenceOk: false,
      clockInAccuracyOk: false,
      clockInAccuracyM: 140,
      mealEligible: false,
      clockInFlags: ['OUTSIDE_GEOFENCE', 'LOW_GPS_ACCURACY'],
      clockOutFlags: ['LOW_GPS_ACCURACY'],
    });
    expect(lines(outside, 'team', false)).toEqual([
      'Lokasi: Di luar area cabang !',
      'Jarak: 36 m',
      'Akurasi: 140 m · Akurasi terlalu rendah !',
      'Uang makan: Tidak berhak',
      'Cabang: Jakarta',
      'Skor: 75',
      'Tanda lokasi: Di luar area cabang, Akurasi GPS rendah',
    ]);
  });

  it.each([
    ['a generated absence', { status: 'absent', clockInFlags: ['ABSENT_GENERATED'] }],
    ['a sick day', { status: 'sick', clockInFlags: [] }],
    ['a day with no reading', { clockInLatitude: 0, clockInLongitude: 0, clockInAccuracyM: 0 }],
  ])('hides the position of %s', (_, extra) => {
    const r = record({ clockOutFlags: [], ...extra });
    const self = lines(r, 'self');
    const team = lines(r, 'team');
    for (const rows of [self, team]) {
      expect(rows).toContain('Lokasi: GPS tidak ditampilkan untuk status ini.');
      expect(rows.some((row) => row.startsWith('Akurasi') || row.startsWith('Jarak') || row.includes('area cabang'))).toBe(false);
    }
    expect(self.indexOf('Lokasi: GPS tidak ditampilkan untuk status ini.')).toBe(2);
    expect(team.indexOf('Lokasi: GPS tidak ditampilkan untuk status ini.')).toBe(1);
  });
});

describe('status options and defaults', () => {
  const windows = [
    { status: 'present', score: 100, mealEligible: true },
    { status: 'late', score: 75, mealEligible: true },
    { status: 'present', score: 90, mealEligible: false },
  ];
  it('offers the rule’s statuses, the days off, then the record’s own', () => {
    expect(statusOptions(windows, 'present').map((o) => o.label)).toEqual(['Hadir', 'Telat', 'Alpa', 'Cuti', 'Sakit']);
    const onlyPresent = [{ status: 'present', score: 100, mealEligible: true }];
    expect(statusOptions(onlyPresent, 'late').map((o) => o.value)).toEqual(['present', 'absent', 'leave', 'sick', 'late']);
    expect(statusOptions(onlyPresent, 'incomplete').at(-1)).toEqual({ value: 'incomplete', label: 'Belum pulang' });
  });
  it.each([
    ['present', { score: 100, mealEligible: true }],
    ['late', { score: 75, mealEligible: true }],
    ['absent', { score: 0, mealEligible: false }],
    ['sick', { score: 0, mealEligible: false }],
    ['half_day', undefined],
    ['incomplete', undefined],
  ])('%s', (status, defaults) => {
    expect(statusDefaults(windows, status)).toEqual(defaults);
  });
});

describe('buildCorrection', () => {
  const r = record();
  const initial = correctionFormOf(r, ZONE);
  const build = (change: Partial<CorrectionForm>) => buildCorrection({ ...initial, reason: 'Macet', ...change }, initial, r, ZONE);

  it('fills the form in the record’s zone', () => {
    expect(initial).toEqual({
      status: 'late',
      score: '75',
      mealEligible: true,
      clockIn: '2025-03-10T08:30',
      clockOut: '2025-03-10T17:05',
      markGpsValid: false,
      reason: '',
    });
    expect(correctionFormOf(record({ clockOutAt: null }), ZONE).clockOut).toBe('');
  });

  it.each<[string, Partial<CorrectionForm>, unknown]>([
    ['status only', { status: 'present' }, { reason: 'Macet', status: 'present' }],
    ['status with its defaults', { status: 'present', score: '100' }, { reason: 'Macet', status: 'present', score: 100 }],
    ['reason trimmed', { reason: '  Macet  ', score: '80' }, { reason: 'Macet', score: 80 }],
    ['score typed as 0', { score: '0' }, { reason: 'Macet', score: 0 }],
    ['score with spaces', { score: ' 90 ' }, { reason: 'Macet', score: 90 }],
    ['score 90.0', { score: '90.0' }, { reason: 'Macet', score: 90 }],
    ['emptied score and another change', { score: '', mealEligible: false }, { reason: 'Macet', mealEligible: false }],
    ['meal off', { mealEligible: false }, { reason: 'Macet', mealEligible: false }],
    ['clock-in moved', { clockIn: '2025-03-10T07:55' }, { reason: 'Macet', clockInAt: '2025-03-10T00:55:00.000Z' }],
    ['clock-in emptied is left out', { clockIn: '', score: '80' }, { reason: 'Macet', score: 80 }],
    ['clock-in unreadable is left out', { clockIn: '2025-02-30T08:00', score: '80' }, { reason: 'Macet', score: 80 }],
    ['clock-out cleared', { clockOut: '  ' }, { reason: 'Macet', clockOutAt: null }],
    ['clock-out moved', { clockOut: '2025-03-10T18:00' }, { reason: 'Macet', clockOutAt: '2025-03-10T11:00:00.000Z' }],
    ['GPS switch alone', { markGpsValid: true }, { reason: 'Macet', markGpsValid: true }],
  ])('%s', (_, change, request) => {
    expect(build(change)).toEqual({ ok: true, request });
  });

  it.each<[string, Partial<CorrectionForm>, string]>([
    ['reason too short', { reason: ' ab ', status: 'present' }, 'Minimal 3 huruf'],
    ['score with a fraction', { score: '12.5' }, 'Gagal menyimpan koreksi.'],
    ['score above 100', { score: '101' }, 'Gagal menyimpan koreksi.'],
    ['score negative', { score: '-1' }, 'Gagal menyimpan koreksi.'],
    ['score not a number', { score: '7a' }, 'Gagal menyimpan koreksi.'],
    ['clock-out unreadable', { clockOut: '2025-03-10T25:00' }, 'Gagal menyimpan koreksi.'],
    ['only the reason', {}, 'Tidak ada perubahan.'],
    ['emptied score and nothing else', { score: '' }, 'Tidak ada perubahan.'],
    ['status and score back to the record’s', { status: 'late', score: '75' }, 'Tidak ada perubahan.'],
    ['an emptied clock-in and nothing else', { clockIn: '' }, 'Tidak ada perubahan.'],
  ])('%s → %s', (_, change, error) => {
    expect(build(change)).toEqual({ ok: false, error });
  });
});

describe('adjustment lines', () => {
  const was = record();
  const line = (next: Partial<AttendanceRecord>) => adjustmentTitle({ previous: was, next: { ...was, ...next } }, ZONE);

  it.each<[string, Partial<AttendanceRecord>, string]>([
    ['status wins over score', { status: 'present', score: 100 }, 'Status Telat → Hadir'],
    ['clock-in', { clockInAt: '2025-03-10T00:55:00.000Z' }, 'Jam masuk 08:30 → 07:55'],
    ['clock-out removed', { clockOutAt: null }, 'Jam pulang 17:05 → –'],
    ['meal off', { mealEligible: false, score: 50 }, 'Uang makan: tidak berhak'],
    ['score', { score: 80 }, 'Skor 75 → 80'],
    ['GPS', { clockInGeofenceOk: false }, 'GPS ditandai valid'],
    ['nothing told apart', { clockInFlags: ['GPS_OVERRIDE'] }, 'Koreksi'],
  ])('%s', (_, next, text) => {
    expect(line(next)).toBe(text);
  });

  it('names who, when in the zone, and why', () => {
    const entry = { actorDisplayName: 'Dewi Lestari', actorUserId: 'u-1', createdAt: '2025-03-10T17:30:00.000Z', reason: 'Macet' };
    expect(adjustmentByline(entry, ZONE)).toBe('Dewi Lestari · 11 Mar 00:30 · Macet');
    expect(adjustmentByline({ ...entry, actorDisplayName: null, reason: '' }, ZONE)).toBe('u-1 · 11 Mar 00:30');
  });
});
