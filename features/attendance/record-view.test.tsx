import { QueryClient } from '@tanstack/react-query';
import { cleanup, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { principal } from '../../core/frame/test-principals';
import { ApiError } from '../../core/http';
import type { Me } from '../../core/me';
import { branchKeys } from '../branches/api';
import type { AttendanceRecord } from './api';
import { recordKeys, type RecordDetail } from './record-api';
import { RecordView } from './record-view';
import { renderRouted } from '../../core/frame/render-routed';

const record = {
  id: 'rec-1',
  employeeId: 'emp-9',
  branchId: 'br-1',
  localDate: '2025-03-10',
  status: 'late',
  score: 75,
  mealEligible: true,
  mealAllowanceAmount: 15000,
  clockInAt: '2025-03-10T01:30:00.000Z',
  clockInLatitude: -6.2,
  clockInLongitude: 106.9,
  clockInAccuracyM: 12,
  clockInDistanceM: 30,
  clockInGeofenceOk: true,
  clockInAccuracyOk: true,
  clockInHasSelfie: false,
  clockInFlags: ['NORMAL'],
  clockOutAt: null,
  clockOutHasSelfie: false,
  clockOutFlags: [],
  employeeDisplayName: 'Agus Setiawan',
  branchName: 'Jakarta',
  needsReview: true,
} as unknown as AttendanceRecord;

const supervisor = principal({
  permissions: ['attendance.review', 'attendance.correct', 'attendance.view_all'],
  employee: { id: 'emp-1', branchId: 'br-1', status: 'active' },
});

async function show(me: Me, detail: RecordDetail | Error) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, retryOnMount: false, staleTime: Infinity } } });
  if (detail instanceof Error) {
    await client.prefetchQuery({ queryKey: recordKeys.detail('rec-1'), queryFn: () => Promise.reject(detail) });
  } else {
    client.setQueryData(recordKeys.detail('rec-1'), detail);
  }
  client.setQueryData(branchKeys.detail('br-1'), {
    timezone: detail instanceof Error || detail.timezone ? 'Asia/Jakarta' : '',
    rule: { windows: [{ start: '06:00', end: '08:00', status: 'present', score: 100, mealEligible: true }] },
  });
  await renderRouted(() => <RecordView recordId="rec-1" me={me} headingInFrame={false} />, client);
}

afterEach(cleanup);
// The form's switches measure themselves; jsdom has no ResizeObserver.
beforeAll(() =>
  vi.stubGlobal(
    'ResizeObserver',
    class {
      observe() {}
      unobserve() {}
      disconnect() {}
    },
  ),
);

describe('the record view', () => {
  it('gives a reviewer the team heading, the review pill, the sign-off and the form', async () => {
    await show(supervisor, { record, adjustments: [], timezone: 'Asia/Jakarta' });
    expect(screen.getByRole('heading', { name: 'Agus Setiawan' })).toBeTruthy();
    expect(screen.getByText('Sen, 10 Mar')).toBeTruthy();
    expect(screen.getByText('Perlu dicek')).toBeTruthy();
    // The reviewer may correct, so the status row is left to the form.
    expect(screen.queryByText('Status', { selector: 'dt' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Tandai sudah dicek' })).toBeTruthy();
    const status = screen.getByLabelText('Status') as HTMLSelectElement;
    expect([...status.options].map((o) => o.text)).toEqual(['Hadir', 'Alpa', 'Cuti', 'Sakit', 'Telat']);
    expect((screen.getByLabelText('Waktu masuk') as HTMLInputElement).value).toBe('2025-03-10T08:30');
    expect(screen.queryByText('Tandai GPS valid')).toBeNull();
    expect(screen.getByText('Belum ada')).toBeTruthy();
  });

  it('shows the failure line instead of the form when no zone is known', async () => {
    await show(supervisor, { record, adjustments: [], timezone: '' });
    expect(screen.getByText('Tampilan ini gagal dimuat. Coba buka ulang halaman.')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Simpan koreksi' })).toBeNull();
  });

  it('shows the employee their own day with the status row and nothing to act on', async () => {
    await show(principal({ permissions: ['attendance.review', 'attendance.correct'], employee: { id: 'emp-9', branchId: 'br-1', status: 'active' } }), {
      record,
      adjustments: [],
      timezone: 'Asia/Jakarta',
    });
    expect(screen.getByRole('heading', { name: 'Senin, 10 Mar' })).toBeTruthy();
    expect(screen.getByText('Status', { selector: 'dt' })).toBeTruthy();
    expect(screen.getByText('Jarak ke cabang')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Tandai sudah dicek' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Simpan koreksi' })).toBeNull();
  });

  it('says why a record did not load', async () => {
    await show(supervisor, new ApiError('NOT_FOUND', 'Data tidak ditemukan.', 404));
    expect(screen.getByText('Catatan tidak ditemukan.')).toBeTruthy();
  });
});
