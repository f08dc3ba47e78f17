import { QueryClient } from '@tanstack/react-query';
import { cleanup, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { FrameContext, type FrameServices } from '../../core/frame/frame-context';
import type { LayoutMode } from '../../core/layout';
import { admin, principal } from '../../core/frame/test-principals';
import { HomeScreen } from './home-screen';
import { renderRouted } from '../../core/frame/render-routed';

const owner = principal({
  ...admin,
  permissions: [...admin.permissions, 'attendance.view_all', 'cash_advance.approve', 'job.accept', 'report.view'],
});

const employees = [
  { id: 'e1', displayName: 'Agus Setiawan', status: 'active', branch: { id: 'b', name: 'Jakarta' } },
  { id: 'e2', displayName: 'Budi Santoso', status: 'active', branch: { id: 'b', name: 'Jakarta' } },
  { id: 'e3', displayName: 'Citra Lestari', status: 'active', branch: { id: 'b', name: 'Jakarta' } },
];
const records = [{ id: 'r1', employeeId: 'e1', status: 'present', needsReview: false, clockInFlags: [], clockOutFlags: [] }];

type Answer = { status: number; body?: unknown };

/** The service answers by path; transactions fail with 500. */
const answers: Record<string, Answer> = {
  '/api/attendance/today': { status: 200, body: { record: null, open: false, employee: null, branch: null, evaluation: null, staleOpen: null } },
  '/api/employees': { status: 200, body: { employees, roles: [], branches: [] } },
  '/api/attendance/records': { status: 200, body: { records, counts: { total: 1, present: 1, late: 0, halfDay: 0 } } },
  '/api/cash-advances': { status: 200, body: { advances: [], counts: { pending: 2 }, outstandingTotal: 0 } },
  '/api/jobs': { status: 200, body: { jobs: [], counts: { total: 73 } } },
  '/api/reports/jobs': { status: 200, body: { report: { kind: 'jobs', from: '', to: '', totals: { jobCount: 4, jobRevenue: 400000 } } } },
  '/api/transactions': { status: 500, body: { error: { code: 'INTERNAL', message: 'Gagal.' } } },
};

async function renderHome(mode: LayoutMode) {
  vi.stubGlobal('fetch', async (url: string) => {
    const path = new URL(url).pathname;
    const answer = answers[path] ?? { status: 404, body: { error: { code: 'NOT_FOUND', message: 'Tidak ada.' } } };
    return new Response(JSON.stringify(answer.body), { status: answer.status });
  });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  client.setQueryData(['me'], owner);
  const frame: FrameServices = { mode, wideRail: false, tabRoot: true, actionArea: null, badgeArea: null, setScreenTitle: () => {} };
  await renderRouted(
    () => (
      <FrameContext.Provider value={frame}>
        <HomeScreen />
      </FrameContext.Provider>
    ),
    client,
  );
}

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('home screen when the takings fail', () => {
  it('owner desk: the takings show their failure while the tiles, rows and list still render', async () => {
    await renderHome('sidebar');
    expect(await screen.findByRole('link', { name: 'Hadir: 1 / 3' })).toHaveAttribute('href', '/employees?status=present');
    expect(screen.getByRole('link', { name: 'Belum: 2' })).toHaveAttribute('href', '/employees?status=not_yet');
    expect(await screen.findByRole('link', { name: /73 Pekerjaan belum diterima/ })).toHaveAttribute('href', '/jobs');
    expect(screen.getByRole('link', { name: /2 Kasbon menunggu/ })).toHaveAttribute('href', '/kasbon');
    const chart = screen.getByRole('region', { name: 'Pendapatan 7 hari' });
    expect(await within(chart).findByText('Gagal memuat transaksi. Coba lagi.')).toBeInTheDocument();
    expect(await screen.findByText('—')).toBeInTheDocument();
    const notYet = screen.getByRole('region', { name: 'Belum' });
    expect(within(notYet).getAllByRole('link').map((link) => link.textContent)).toEqual(['BSBudi SantosoJakarta', 'CLCitra LestariJakarta']);
    // The month's job line still reads while its takings line fails.
    expect(await screen.findByText('4 pekerjaan')).toBeInTheDocument();
    expect(screen.getAllByText('Gagal memuat transaksi. Coba lagi.')).toHaveLength(2);
  });

  it('phone: the month summary shows the takings failure beside the board and the rows', async () => {
    await renderHome('mobile');
    expect(await screen.findByRole('link', { name: 'Hadir: 1' })).toBeInTheDocument();
    expect(await screen.findByRole('link', { name: /73 Pekerjaan belum diterima/ })).toBeInTheDocument();
    expect(await screen.findByText('Gagal memuat transaksi. Coba lagi.')).toBeInTheDocument();
    expect(screen.queryByText('Terjadi kesalahan')).not.toBeInTheDocument();
  });
});
