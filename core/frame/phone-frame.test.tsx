import { cleanup, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { renderFrame, setWindowSize } from './frame-test-kit';
import { NoAccess } from './no-access';
import { HeaderActions, Screen } from './screen';
import { admin, cashier, employee, principal, supervisor } from './test-principals';

vi.mock('../build-settings', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../build-settings')>()),
  targetPlatform: 'android',
}));

afterEach(cleanup);
beforeEach(() => setWindowSize(390, 844));

function tabBar() {
  return screen.getByRole('navigation', { name: 'Navigasi utama' });
}

describe('phone frame', () => {
  it.each([
    ['admin', admin, ['Beranda', 'Tim', 'Catat', 'Gaji', 'Lainnya']],
    ['supervisor', supervisor, ['Beranda', 'Tim', 'Absen', 'Gaji', 'Lainnya']],
    ['cashier', cashier, ['Beranda', 'Transaksi', 'Absen', 'Gaji', 'Lainnya']],
    ['employee', employee, ['Beranda', 'Pekerjaan', 'Absen', 'Gaji', 'Lainnya']],
    ['admin without anything to record', principal({ ...admin, permissions: ['organization.manage'] }), ['Beranda', 'Tim', 'Gaji', 'Lainnya']],
  ])('gives the %s its tabs', async (_name, me, labels) => {
    await renderFrame(me, '/');
    const cells = within(tabBar()).getAllByRole('listitem');
    expect(cells.map((cell) => cell.textContent)).toEqual(labels);
  });

  it('opens the quick-create sheet from the centre "Catat" tab', async () => {
    const user = userEvent.setup();
    const { router } = await renderFrame(admin, '/');
    await user.click(within(tabBar()).getByRole('button', { name: 'Catat' }));
    const sheet = await screen.findByRole('dialog', { name: 'Catat' });
    await user.click(within(sheet).getByRole('link', { name: 'Transaksi' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(router.state.location.pathname).toBe('/transaksi/new');
  });

  it('makes the attendance centre tab a link', async () => {
    await renderFrame(employee, '/attendance');
    expect(within(tabBar()).getByRole('link', { name: 'Absen' })).toHaveAttribute('aria-current', 'page');
  });

  it.each([
    ['/', true, null],
    ['/jobs/j-1', true, 'Kembali'],
    ['/jobs/new', false, 'Tutup'],
    ['/roles/r-1', false, 'Kembali'],
    ['/preview', false, 'Kembali'],
  ])('on %s shows the tab bar: %s, leaves with: %s', async (path, tabs, back) => {
    await renderFrame(admin, path);
    expect(screen.queryByRole('navigation', { name: 'Navigasi utama' }) !== null).toBe(tabs);
    if (back) expect(screen.getByRole('link', { name: back })).toBeInTheDocument();
    else expect(screen.queryByRole('link', { name: /Kembali|Tutup/ })).toBeNull();
  });

  it('lights "Lainnya" for an area the more page lists', async () => {
    await renderFrame(admin, '/kasbon/k-1');
    expect(within(tabBar()).getByRole('link', { name: 'Lainnya' })).toHaveAttribute('aria-current', 'page');
  });
});

describe('screens inside the phone frame', () => {
  function JobsScreen() {
    return (
      <Screen title="Pekerjaan" action={<button type="button">Filter</button>}>
        <HeaderActions>
          <button type="button">Cari</button>
        </HeaderActions>
        <NoAccess message="Anda belum boleh mencatat pekerjaan." backTo="/jobs" />
      </Screen>
    );
  }

  it('gives a sub-screen the frame header for actions, and the no-access state a way back', async () => {
    await renderFrame(admin, '/jobs', { screen: JobsScreen });
    const header = screen.getByRole('banner');
    expect(within(header).getByRole('heading', { level: 1 })).toHaveTextContent('Pekerjaan');
    expect(within(header).getByRole('button', { name: 'Cari' })).toBeInTheDocument();
    expect(within(header).getByRole('link', { name: 'Kembali' })).toHaveAttribute('href', '/lainnya');
    expect(screen.getByRole('heading', { level: 2, name: 'Pekerjaan' })).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Anda belum boleh mencatat pekerjaan.' })).toBeInTheDocument();
    expect(screen.getAllByRole('link', { name: 'Kembali' }).map((link) => link.getAttribute('href'))).toEqual(['/lainnya', '/jobs']);
  });

  it('draws a tab root\'s own title with the bell, and has no action area', async () => {
    await renderFrame(employee, '/jobs', { screen: JobsScreen });
    expect(screen.queryByRole('banner')).toBeNull();
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Pekerjaan');
    expect(screen.getByRole('button', { name: 'Filter' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Cari' })).toBeNull();
    expect(screen.getByRole('link', { name: 'Notifikasi' })).toHaveAttribute('href', '/notifications?from=%2Fjobs');
  });
});
