import { QueryClient } from '@tanstack/react-query';
import { cleanup, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { setWindowSize } from '../../core/frame/frame-test-kit';
import { renderRouted } from '../../core/frame/render-routed';
import type { AttendanceRecord, TodaySnapshot } from './api';
import { TodayAttendanceCard, type TodayAttendanceCardProps } from './today-attendance-card';

const zone = 'Asia/Jakarta';
const hour = 3_600_000;

function snapshot(record: Partial<AttendanceRecord> | null, open = false): TodaySnapshot {
  return {
    record: record && ({ localDate: '2026-03-16', status: 'present', clockInAt: '2026-03-16T00:52:00Z', clockOutAt: null, clockInDistanceM: 12.4, clockInGeofenceOk: true, ...record } as AttendanceRecord),
    open,
    employee: null,
    branch: { name: 'Jakarta', timezone: zone, rule: { windows: [{ start: '06:00:00', end: '08:00' }, { start: '08:01', end: '10:00' }] as never, selfieRequired: false, workEndTime: '17:00' } },
    evaluation: { localDate: '2026-03-16', localTime: '07:05:33' } as TodaySnapshot['evaluation'],
    staleOpen: null,
  };
}

async function show(today: TodayAttendanceCardProps['today']) {
  await renderRouted(() => <TodayAttendanceCard today={today} zone="Asia/Jayapura" />, new QueryClient());
}

const done = (data: TodaySnapshot) => ({ data, isPending: false, isError: false });

afterEach(cleanup);

describe('the home card', () => {
  it.each([
    ['loading', { data: undefined, isPending: true, isError: false }, ['Memuat…', '--:--']],
    ['failed', { data: undefined, isPending: false, isError: true }, ['Terjadi kesalahan', 'Absen masuk']],
    ['no record', done(snapshot(null)), ['Belum absen masuk', 'Jakarta', '07:05', 'Jam kerja 06:00–10:00', 'Absen masuk']],
    ['on time, in the area', done(snapshot({}, true)), ['Hadir', '07:52', 'Lokasi sesuai · 12 m dari Jakarta']],
    ['late, clocked out, outside', done(snapshot({ status: 'late', clockOutAt: '2026-03-16T10:00:00Z', clockInGeofenceOk: false })), ['Telat', 'Di luar area cabang · 12 m dari Jakarta', 'Pulang 17:00']],
  ] as const)('%s', async (_, today, texts) => {
    setWindowSize(390, 844);
    await show(today);
    for (const text of texts) expect(screen.getAllByText(text, { exact: false }).length).toBeGreaterThan(0);
  });

  it('calls a forgotten day out with a way to clock out now', async () => {
    setWindowSize(390, 844);
    const clockInAt = new Date(Date.now() - 17 * hour).toISOString();
    const stale = snapshot({ localDate: '2000-01-01', clockInAt }, true);
    await show(done(stale));
    expect(screen.getByText('Lupa absen pulang')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Absen pulang sekarang' })).toHaveAttribute('href', '/attendance');
  });

  it('is one row in the sidebar layout, pointing to the phone', async () => {
    setWindowSize(1440, 900);
    await show(done(snapshot({ clockOutAt: '2026-03-16T10:00:00Z' })));
    const row = screen.getByRole('link');
    expect(row).toHaveAttribute('href', '/attendance');
    expect(row).toHaveTextContent('Sudah pulang 17:00');
    expect(row).toHaveTextContent('Jakarta · jam kerja 06:00–10:00');
    expect(row).toHaveTextContent('Absen lewat HP');
  });
});
