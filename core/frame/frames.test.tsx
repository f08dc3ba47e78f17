import { cleanup, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderFrame, setWindowSize } from './frame-test-kit';
import { HeaderActions, HeaderBadge, Screen, useHasHeaderActions, useScreenTitle } from './screen';
import { admin, cashier, employee, principal, supervisor } from './test-principals';

afterEach(cleanup);

function linkNames(nav: HTMLElement): string[] {
  return within(nav)
    .getAllByRole('link')
    .map((link) => link.textContent ?? '');
}

describe('sidebar frame', () => {
  it.each([
    ['admin', admin, ['Beranda', 'Tim', 'Pekerjaan', 'Kasbon', 'Transaksi', 'Gaji', 'Laporan', 'Cabang dan jam kerja', 'Aturan gaji', 'Peran dan akses', 'Asisten AI', 'Riwayat perubahan', 'Lainnya']],
    ['supervisor', supervisor, ['Beranda', 'Absen', 'Tim', 'Pekerjaan', 'Kasbon', 'Gaji', 'Lainnya']],
    ['cashier', cashier, ['Beranda', 'Absen', 'Transaksi', 'Kasbon', 'Gaji', 'Lainnya']],
    ['employee', employee, ['Beranda', 'Absen', 'Pekerjaan', 'Kasbon', 'Gaji', 'Lainnya']],
  ])('shows the %s the main list, the settings group and "Lainnya"', async (_name, me, labels) => {
    setWindowSize(1440, 900);
    await renderFrame(me, '/');
    expect(linkNames(screen.getByRole('navigation', { name: 'Navigasi utama' }))).toEqual(labels);
    expect(screen.queryByRole('button', { name: 'Catat' }) !== null).toBe(me === admin);
  });

  it('marks the active entry, titles the page and leads back from a record', async () => {
    setWindowSize(1440, 900);
    await renderFrame(admin, '/jobs/j-1');
    const nav = screen.getByRole('navigation', { name: 'Navigasi utama' });
    expect(within(nav).getByRole('link', { name: 'Pekerjaan' })).toHaveAttribute('aria-current', 'page');
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Detail pekerjaan');
    expect(screen.getByRole('link', { name: 'Kembali' })).toHaveAttribute('href', '/jobs');
  });

  it('has no back control on a tab root and links the avatar to the profile', async () => {
    setWindowSize(1440, 900);
    await renderFrame(admin, '/roles');
    expect(screen.queryByRole('link', { name: 'Kembali' })).toBeNull();
    expect(screen.getByRole('link', { name: /Sari Dewi/ })).toHaveAttribute('href', '/profile');
  });

  it('shows "Wirasta" for a person without a display name', async () => {
    setWindowSize(1440, 900);
    await renderFrame(principal({ ...employee, profile: { displayName: '  ', hasAvatar: false } }), '/');
    const account = screen.getByRole('link', { name: 'Wirasta Bengkel Maju Jaya' });
    expect(account).toHaveAttribute('href', '/profile');
    expect(account).toHaveTextContent(/^WR/);
  });
});

describe('rail frame', () => {
  it('lists the main list and "Lainnya" with the account link at the bottom', async () => {
    setWindowSize(1100, 800);
    await renderFrame(admin, '/profile');
    expect(linkNames(screen.getByRole('navigation', { name: 'Navigasi utama' }))).toEqual([
      'Beranda', 'Tim', 'Pekerjaan', 'Kasbon', 'Transaksi', 'Gaji', 'Laporan', 'Lainnya',
    ]);
    expect(screen.getByRole('link', { name: 'Akun' })).toHaveAttribute('aria-current', 'page');
    expect(screen.getByRole('button', { name: 'Catat' })).toBeInTheDocument();
  });

  it('nests a sub-screen under a header with the way back', async () => {
    setWindowSize(1100, 800);
    await renderFrame(admin, '/roles/r-1');
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Peran dan akses');
    expect(screen.getByRole('link', { name: 'Kembali' })).toHaveAttribute('href', '/roles');
  });

  it('replaces the sidebar when the window narrows, keeping the route', async () => {
    setWindowSize(1300, 800);
    const { router } = await renderFrame(admin, '/lainnya');
    expect(screen.queryByText('Cabang dan jam kerja', { selector: 'main *' })).toBeNull();
    setWindowSize(1200, 800);
    await waitFor(() => expect(screen.getByText('Cabang dan jam kerja', { selector: 'main *' })).toBeInTheDocument());
    expect(router.state.location.pathname).toBe('/lainnya');
  });
});

describe('quick-create menu', () => {
  it('opens from "Catat", navigates to the chosen entry and closes', async () => {
    setWindowSize(1440, 900);
    const user = userEvent.setup();
    const { router } = await renderFrame(admin, '/');
    await user.click(screen.getByRole('button', { name: 'Catat' }));
    const dialog = await screen.findByRole('dialog', { name: 'Catat' });
    expect(within(dialog).getAllByRole('link').map((link) => link.textContent)).toEqual([
      'Transaksi', 'Pekerjaan', 'Kasbon', 'Karyawan baru',
    ]);
    await user.click(within(dialog).getByRole('link', { name: 'Karyawan baru' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(router.state.location.pathname).toBe('/employees');
    expect(router.state.location.search).toEqual({ new: 1 });
  });

  it('closes on Escape and gives focus back', async () => {
    setWindowSize(1100, 800);
    const user = userEvent.setup();
    await renderFrame(admin, '/');
    const button = screen.getByRole('button', { name: 'Catat' });
    await user.click(button);
    await screen.findByRole('dialog', { name: 'Catat' });
    await user.keyboard('{Escape}');
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(button).toHaveFocus();
  });

  it('does not exist for an admin without anything to record', async () => {
    setWindowSize(1440, 900);
    await renderFrame(principal({ ...admin, permissions: ['organization.manage'] }), '/');
    expect(screen.queryByRole('button', { name: 'Catat' })).toBeNull();
  });
});

describe('header services', () => {
  function RecordScreen() {
    useScreenTitle('Servis rem Avanza', 'Budi · hari ini');
    const hasActions = useHasHeaderActions();
    return (
      <Screen title="Detail pekerjaan" action={<button type="button">Ubah</button>}>
        <HeaderBadge>
          <span>Menunggu</span>
        </HeaderBadge>
        <HeaderActions>
          <button type="button">Setujui</button>
        </HeaderActions>
        <p>{hasActions ? 'aksi di header' : 'aksi di badan'}</p>
      </Screen>
    );
  }

  it('puts a record screen\'s title, badge and actions in the sidebar header', async () => {
    setWindowSize(1440, 900);
    await renderFrame(admin, '/jobs/j-1', { screen: RecordScreen });
    const header = screen.getByRole('banner');
    expect(within(header).getByRole('heading', { level: 1 })).toHaveTextContent('Servis rem Avanza');
    expect(within(header).getByText('Budi · hari ini')).toBeInTheDocument();
    expect(within(header).getByText('Menunggu')).toBeInTheDocument();
    expect(within(header).getByRole('button', { name: 'Setujui' })).toBeInTheDocument();
    expect(within(header).getByRole('button', { name: 'Ubah' })).toBeInTheDocument();
    expect(await screen.findByText('aksi di header')).toBeInTheDocument();
  });

  it('keeps the page title on a sidebar tab root', async () => {
    setWindowSize(1440, 900);
    await renderFrame(admin, '/jobs', { screen: RecordScreen });
    expect(within(screen.getByRole('banner')).getByRole('heading', { level: 1 })).toHaveTextContent('Pekerjaan');
  });

  it('shows the rail tab root\'s own header, with no action area and no badge', async () => {
    setWindowSize(1100, 800);
    await renderFrame(admin, '/laporan', { screen: RecordScreen });
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Detail pekerjaan');
    expect(screen.getByRole('button', { name: 'Ubah' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Setujui' })).toBeNull();
    expect(screen.queryByText('Menunggu')).toBeNull();
    expect(screen.getByText('aksi di badan')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Notifikasi' })).toHaveAttribute('href', '/notifications?from=%2Flaporan');
  });
});

describe('warming the navigation', () => {
  it('preloads the phone tabs and the wide main list one by one, 1.5 s after the frame appears', async () => {
    setWindowSize(1440, 900);
    const { router } = await renderFrame(admin, '/');
    const preload = vi.spyOn(router, 'preloadRoute').mockResolvedValue(undefined);
    expect(preload).not.toHaveBeenCalled();
    await waitFor(() => expect(preload).toHaveBeenCalledTimes(7), { timeout: 3000 });
    expect(preload.mock.calls.map(([options]) => (options as { to: string }).to)).toEqual([
      '/', '/employees', '/payroll', '/lainnya', '/jobs', '/kasbon', '/transaksi',
    ]);
  });

  it('fetches the code of every route a wide frame links to at once', async () => {
    setWindowSize(1100, 800);
    const loadChunk = vi.fn(async (_route: { id: string }) => {});
    await renderFrame(employee, '/', { beforeRender: (r) => vi.spyOn(r, 'loadRouteChunk').mockImplementation(loadChunk) });
    await waitFor(() => expect(loadChunk).toHaveBeenCalled());
    const ids = new Set(loadChunk.mock.calls.map(([route]) => route.id));
    expect(ids).toEqual(new Set(['__root__', '/', '/$']));
  });

  it('stops when the frame goes away before the delay', async () => {
    setWindowSize(1440, 900);
    const { router, unmount } = await renderFrame(admin, '/');
    const preload = vi.spyOn(router, 'preloadRoute').mockResolvedValue(undefined);
    unmount();
    await new Promise((resolve) => setTimeout(resolve, 1700));
    expect(preload).not.toHaveBeenCalled();
  });
});
