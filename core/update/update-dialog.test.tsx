import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { UpdateProvider } from './update-context';
import { automaticCheckDelayMs, UpdateDialog } from './update-dialog';
import { deferred, installStandInHost, offered } from './update-test-host';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  delete window.__WIRASTA_HOST__;
});

function renderDialog() {
  return render(
    <UpdateProvider>
      <UpdateDialog />
    </UpdateProvider>,
  );
}

async function passAutomaticCheckDelay() {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(automaticCheckDelayMs);
  });
  // The dialog's view is loaded on demand; let that load settle.
  await act(() => import('./update-dialog-view'));
}

describe('automatic check', () => {
  it('asks the host 5 s after the frame shows and opens the dialog for an update', async () => {
    vi.useFakeTimers();
    const host = installStandInHost({ 'plugin:updater|check': () => offered });
    renderDialog();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(automaticCheckDelayMs - 1);
    });
    expect(host.count('plugin:updater|check')).toBe(0);
    await passAutomaticCheckDelay();
    expect(host.count('plugin:updater|check')).toBe(1);
    const dialog = screen.getByRole('dialog', { name: 'Versi 0.3.0 tersedia' });
    expect(dialog).toHaveTextContent('Pembaruan diunduh dan dipasang, lalu aplikasi dibuka ulang. Data Anda tidak berubah.');
  });

  it('stays silent when the check fails, and never runs once the frame is gone', async () => {
    vi.useFakeTimers();
    const host = installStandInHost({ 'plugin:updater|check': () => Promise.reject(new Error('offline')) });
    const first = renderDialog();
    await passAutomaticCheckDelay();
    expect(host.count('plugin:updater|check')).toBe(1);
    expect(screen.queryByRole('dialog')).toBeNull();
    first.unmount();

    renderDialog().unmount();
    await passAutomaticCheckDelay();
    expect(host.count('plugin:updater|check')).toBe(1);
  });

  it('does not exist outside the host', async () => {
    vi.useFakeTimers();
    const { container } = renderDialog();
    await passAutomaticCheckDelay();
    expect(container).toBeEmptyDOMElement();
  });
});

describe('update dialog', () => {
  async function offeredDialog(download: () => Promise<unknown>) {
    vi.useFakeTimers();
    const host = installStandInHost({
      'plugin:updater|check': () => offered,
      'plugin:updater|download_and_install': download,
      'plugin:process|restart': () => new Promise(() => {}),
    });
    renderDialog();
    await passAutomaticCheckDelay();
    vi.useRealTimers();
    // Radix turns pointer events off outside an open dialog; a click there must still be tried.
    return { host, user: userEvent.setup({ pointerEventsCheck: 0 }) };
  }

  it('shows the download with its percent and cannot be closed meanwhile', async () => {
    const download = deferred();
    const { host, user } = await offeredDialog(() => download.promise);
    await user.click(screen.getByRole('button', { name: 'Perbarui sekarang' }));
    const dialog = screen.getByRole('dialog', { name: 'Versi 0.3.0 tersedia' });
    expect(dialog).toHaveTextContent('Mengunduh pembaruan…');
    const bar = screen.getByRole('progressbar', { name: 'Mengunduh pembaruan…' });
    expect(bar).not.toHaveAttribute('aria-valuenow');
    expect(screen.queryByRole('button')).toBeNull();

    act(() => {
      host.send('plugin:updater|download_and_install', { event: 'Started', data: { contentLength: 200_000 } });
      host.send('plugin:updater|download_and_install', { event: 'Progress', data: { chunkLength: 150_000 } });
    });
    expect(dialog).toHaveTextContent('Mengunduh pembaruan… 75%');
    expect(bar).toHaveAttribute('aria-valuenow', '75');
    expect(bar.firstElementChild).toHaveStyle({ width: '75%' });

    await user.keyboard('{Escape}');
    await user.click(document.body);
    expect(screen.getByRole('dialog')).toBeInTheDocument();

    download.resolve(null);
    await waitFor(() => expect(host.count('plugin:process|restart')).toBe(1));
  });

  it('offers "Coba lagi" after a failure, which downloads again', async () => {
    let attempt = 0;
    const { host, user } = await offeredDialog(() =>
      ++attempt === 1 ? Promise.reject(new Error('signature')) : new Promise(() => {}),
    );
    await user.click(screen.getByRole('button', { name: 'Perbarui sekarang' }));
    const dialog = await screen.findByText('Pembaruan belum terpasang. Periksa internet, lalu coba lagi.');
    expect(dialog).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Coba lagi' }));
    expect(screen.getByRole('progressbar', { name: 'Mengunduh pembaruan…' })).toBeInTheDocument();
    expect(host.count('plugin:updater|download_and_install')).toBe(2);
    expect(host.count('plugin:process|restart')).toBe(0);
  });

  it.each([
    ['"Nanti"', async (user: ReturnType<typeof userEvent.setup>) => user.click(screen.getByRole('button', { name: 'Nanti' }))],
    ['Escape', async (user: ReturnType<typeof userEvent.setup>) => user.keyboard('{Escape}')],
  ])('closes with %s and downloads nothing', async (_name, close) => {
    const { host, user } = await offeredDialog(() => Promise.resolve(null));
    await close(user);
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(host.count('plugin:updater|download_and_install')).toBe(0);
  });
});
