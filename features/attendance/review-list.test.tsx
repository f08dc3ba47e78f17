import { QueryClient } from '@tanstack/react-query';
import { cleanup, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import type { AttendanceRecord } from './api';
import { recordKeys, type RecordList } from './record-api';
import { ReviewList } from './review-list';
import { renderRouted } from '../../core/frame/render-routed';

// A page of a longer list waiting, newest first, in the Jakarta zone; today 2025-03-10.
const page = (count: number, total: number): RecordList => ({
  records: Array.from({ length: count }, (_, i) => ({
    id: `rec-${i}`,
    employeeDisplayName: i === 0 ? 'Agus Setiawan' : `Karyawan ${i}`,
    localDate: i === 0 ? '2025-03-10' : '2025-03-09',
    status: 'late',
    clockInAt: '2025-03-10T01:35:00.000Z',
    clockInFlags: i === 1 ? ['OUTSIDE_GEOFENCE'] : ['NORMAL'],
    clockOutFlags: [],
  })) as unknown as AttendanceRecord[],
  counts: { total, present: 0, late: total, halfDay: 0 },
});

async function show(list: RecordList | Error, search = '') {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, retryOnMount: false, staleTime: Infinity } } });
  if (list instanceof Error) {
    await client.prefetchQuery({ queryKey: recordKeys.review, queryFn: () => Promise.reject(list) });
  } else {
    client.setQueryData(recordKeys.review, list);
  }
  await renderRouted(() => <ReviewList today="2025-03-10" timezone="Asia/Jakarta" search={search} />, client);
}

afterEach(cleanup);

// The first render loads the row's modules; a busy machine needs more than the default time.
describe('the review list', () => {
  it('shows the page with the line of the whole count, each row linking to its evidence', async () => {
    await show(page(5, 250));
    expect(screen.getByText('Menampilkan 5 dari 250')).toBeTruthy();
    const links = screen.getAllByRole('link');
    expect(links).toHaveLength(5);
    expect(links[0]!.getAttribute('href')).toBe('/attendance/rec-0?from=review');
    expect(links[0]!.textContent).toBe('ASAgus SetiawanTelatHari ini08:35');
    expect(links[1]!.textContent).toContain('Di luar area cabang');
    expect(links[1]!.textContent).toContain('Kemarin');
  });

  it('searches by name without the line', async () => {
    await show(page(5, 250), '  aGUS ');
    expect(screen.getAllByRole('link')).toHaveLength(1);
    expect(screen.queryByText(/Menampilkan/)).toBeNull();
  });

  it.each([
    ['a search that finds nothing', page(3, 3), 'Budi', 'Tidak ada yang cocok.'],
    ['an empty list', page(0, 0), '', 'Tidak ada catatan yang perlu ditinjau.'],
    ['an empty list while searching', page(0, 0), 'Budi', 'Tidak ada catatan yang perlu ditinjau.'],
    ['a failure', new Error('x'), '', 'Gagal memuat tinjauan absensi. Coba lagi.'],
  ] as const)('%s', async (_, list, search, text) => {
    await show(list, search);
    expect(screen.getByText(text)).toBeTruthy();
  });
});
