import { cleanup, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { toast } from 'sonner';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { tokenStore } from '../token-store';
import { installStandInHost, offered } from '../update/update-test-host';
import { renderFrame, setWindowSize } from './frame-test-kit';
import { admin, cashier, employee, principal } from './test-principals';

let organizationCalls = 0;

beforeEach(() => {
  organizationCalls = 0;
  localStorage.clear();
  document.documentElement.className = '';
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string) => {
      const path = new URL(url, 'http://host').pathname;
      if (path === '/api/organizations/current') {
        organizationCalls += 1;
        return Response.json({ name: 'Bengkel Maju Jaya', branches: [{ id: 'br-1', name: 'Cabang Makassar' }] });
      }
      return Response.json({});
    }),
  );
});

afterEach(() => {
  cleanup();
  delete window.__WIRASTA_HOST__;
});

function main() {
  return screen.getByRole('main');
}

describe('more page contents', () => {
  it('in the rail: no profile card, the settings group, and the application heading', async () => {
    setWindowSize(1100, 800);
    await renderFrame(admin, '/lainnya');
    const page = main();
    expect(within(page).queryByRole('link', { name: /Sari Dewi/ })).toBeNull();
    expect(within(page).getByRole('heading', { name: 'Pengaturan' })).toBeInTheDocument();
    expect(within(page).getByRole('heading', { name: 'Aplikasi' })).toBeInTheDocument();
    expect(within(page).getByRole('link', { name: 'Riwayat perubahan' })).toHaveAttribute('href', '/audit');
  });

  it('in the sidebar: the profile card and the application rows only', async () => {
    setWindowSize(1440, 900);
    await renderFrame(admin, '/lainnya');
    const page = main();
    expect(within(page).getByRole('link', { name: 'Sari Dewi Pemilik · Bengkel Maju Jaya' })).toHaveAttribute('href', '/profile');
    expect(within(page).queryByRole('heading', { name: 'Pengaturan' })).toBeNull();
    expect(within(page).queryByRole('heading', { name: 'Aplikasi' })).toBeNull();
    expect(within(page).queryByRole('region', { name: 'Area usaha' })).toBeNull();
    expect(within(page).getByRole('link', { name: 'Privasi' })).toHaveAttribute('href', '/privacy?from=lainnya');
    expect(within(page).getByText('Wirasta 0.2.9')).toBeInTheDocument();
    expect(organizationCalls).toBe(0);
  });

  it('names the branch of a person who is not an admin', async () => {
    setWindowSize(1440, 900);
    await renderFrame(cashier, '/lainnya');
    expect(await within(main()).findByRole('link', { name: 'Sari Dewi Kasir · Cabang Makassar' })).toBeInTheDocument();
  });

  it('falls back to the organization when the branch is unknown, without asking the service when there is none', async () => {
    setWindowSize(1440, 900);
    await renderFrame(principal({ ...employee, employee: { id: 'e-1', branchId: null, status: 'active' } }), '/lainnya');
    expect(within(main()).getByRole('link', { name: 'Sari Dewi Karyawan · Bengkel Maju Jaya' })).toBeInTheDocument();
    expect(organizationCalls).toBe(0);
  });
});

describe('theme chooser', () => {
  beforeEach(() => setWindowSize(1440, 900));

  it('applies a choice, stores it and closes', async () => {
    const user = userEvent.setup();
    await renderFrame(employee, '/lainnya');
    const row = screen.getByRole('button', { name: /Tampilan/ });
    expect(row).toHaveTextContent('Ikuti sistem');
    await user.click(row);
    const chooser = await screen.findByRole('dialog', { name: 'Tampilan' });
    expect(within(chooser).getAllByRole('radio').map((radio) => radio.textContent)).toEqual(['Terang', 'Gelap', 'Ikuti sistem']);
    await user.click(within(chooser).getByRole('radio', { name: 'Gelap' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(localStorage.getItem('theme')).toBe('dark');
    expect(document.documentElement).toHaveClass('dark');
    expect(row).toHaveTextContent('Gelap');
  });

  it('moves through the choices with the arrow keys and keeps one with Enter', async () => {
    localStorage.setItem('theme', 'light');
    const user = userEvent.setup();
    await renderFrame(employee, '/lainnya');
    await user.click(screen.getByRole('button', { name: /Tampilan/ }));
    const chooser = await screen.findByRole('dialog', { name: 'Tampilan' });
    within(chooser).getByRole('radio', { name: 'Terang' }).focus();
    // held the way a finger presses it: focus moves before the key comes up
    await user.keyboard('{ArrowDown>}');
    await waitFor(() => expect(within(chooser).getByRole('radio', { name: 'Gelap' })).toHaveFocus());
    await user.keyboard('{/ArrowDown}');
    expect(document.documentElement).toHaveClass('dark');
    expect(screen.getByRole('dialog', { name: 'Tampilan' })).toBeInTheDocument();
    await user.keyboard('{Enter}');
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(localStorage.getItem('theme')).toBe('dark');
  });

  it('shows an unknown stored value as following the system', async () => {
    localStorage.setItem('theme', 'sepia');
    await renderFrame(employee, '/lainnya');
    expect(screen.getByRole('button', { name: /Tampilan/ })).toHaveTextContent('Ikuti sistem');
  });
});

describe('application update row', () => {
  beforeEach(() => setWindowSize(1440, 900));

  it('is absent in a plain browser', async () => {
    await renderFrame(employee, '/lainnya');
    expect(screen.queryByRole('button', { name: /Pembaruan aplikasi/ })).toBeNull();
  });

  it.each([
    ['no newer version', () => Promise.resolve('null'), 'success', 'Aplikasi sudah versi terbaru.'],
    ['a failed check', () => Promise.reject(new Error('offline')), 'error', 'Tidak bisa memeriksa pembaruan. Periksa internet, lalu coba lagi.'],
  ] as const)('inside the host reports %s', async (_name, answer, kind, text) => {
    let settle: () => void = () => {};
    const reply = new Promise<void>((resolve) => {
      settle = resolve;
    });
    window.__WIRASTA_HOST__ = { post: vi.fn(() => reply.then(answer)) };
    const shown = vi.spyOn(toast, kind);
    const user = userEvent.setup();
    await renderFrame(employee, '/lainnya');
    const row = screen.getByRole('button', { name: /Pembaruan aplikasi/ });
    expect(row).toHaveTextContent('Periksa');
    await user.click(row);
    expect(row).toHaveTextContent('Memeriksa…');
    await user.click(row);
    settle();
    await waitFor(() => expect(row).toHaveTextContent('Periksa'));
    expect(window.__WIRASTA_HOST__.post).toHaveBeenCalledTimes(1);
    expect(shown).toHaveBeenCalledWith(text);
  });

  it('opens the update dialog for a newer version, and asks again after "Nanti"', async () => {
    const host = installStandInHost({ 'plugin:updater|check': () => offered });
    const toasts = [vi.spyOn(toast, 'success'), vi.spyOn(toast, 'error')];
    const user = userEvent.setup();
    await renderFrame(employee, '/lainnya');
    await user.click(screen.getByRole('button', { name: /Pembaruan aplikasi/ }));
    expect(await screen.findByRole('dialog', { name: 'Versi 0.3.0 tersedia' })).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Nanti' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    await user.click(screen.getByRole('button', { name: /Pembaruan aplikasi/ }));
    expect(await screen.findByRole('dialog', { name: 'Versi 0.3.0 tersedia' })).toBeInTheDocument();
    expect(host.count('plugin:updater|check')).toBe(2);
    for (const shown of toasts) expect(shown).not.toHaveBeenCalled();
  });
});

describe('signing out', () => {
  it('drops the session and goes to the sign-in screen', async () => {
    setWindowSize(1440, 900);
    tokenStore.setToken('secret');
    const user = userEvent.setup();
    const { router } = await renderFrame(employee, '/lainnya');
    await user.click(screen.getByRole('button', { name: 'Keluar' }));
    await waitFor(() => expect(router.state.location.pathname).toBe('/login'));
    expect(tokenStore.getToken()).toBeNull();
  });
});
