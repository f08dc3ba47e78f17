import { cleanup, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { toast } from 'sonner';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderFrame, setWindowSize } from '../../core/frame/frame-test-kit';
import { admin, principal } from '../../core/frame/test-principals';
import { tokenStore } from '../../core/token-store';
import type { Role, RolesResponse } from './api';
import { RoleEditor } from './role-editor';

const catalog: RolesResponse['catalog'] = {
  permissions: [
    { key: 'branch.view', group: 'branch' },
    { key: 'job.view_all', group: 'job' },
    { key: 'job.approve', group: 'job' },
  ],
  modules: [{ key: 'home' }, { key: 'jobs' }, { key: 'audit' }],
};

const owner: Role = { id: 'r-owner', name: 'Owner', isSystem: true, memberCount: 3, permissions: ['branch.view', 'job.approve'], visible: ['home', 'audit'] };
const head: Role = { id: 'r-head', name: 'Kepala mekanik', isSystem: false, memberCount: 1, permissions: ['job.view_all'], visible: ['jobs'] };
const list: RolesResponse = { roles: [owner, head], catalog };
const manager = principal({ modules: ['roles'], permissions: ['settings.manage'] });

function renderEditor(role: Role, me = admin) {
  return renderFrame(me, `/roles/${role.id}`, { screen: () => <RoleEditor role={role} list={list} /> });
}

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  tokenStore.clearToken();
});

describe('role editor, sidebar frame', () => {
  it('saves a built-in role and then shows it as the service answered', async () => {
    setWindowSize(1440, 900);
    // The service's answer differs from what was sent: the editor follows the answer.
    const answered: Role = { ...owner, permissions: ['job.approve', 'job.view_all'] };
    const fetchMock = vi.fn(async () => new Response(JSON.stringify({ role: answered }), { status: 200, headers: { 'Content-Type': 'application/json' } }));
    vi.stubGlobal('fetch', fetchMock);
    const saved = vi.spyOn(toast, 'success');
    const user = userEvent.setup();
    const { router, queryClient } = await renderEditor(owner);
    // Stands in for the guard, which loads the dropped principal again.
    vi.spyOn(router, 'invalidate').mockImplementation(async () => {
      queryClient.setQueryData(['me'], admin);
    });

    const banner = screen.getByRole('banner');
    expect(within(banner).getByText('Bawaan · 3 anggota')).toBeInTheDocument();
    expect(within(banner).queryByRole('button', { name: 'Hapus peran' })).toBeNull();
    expect(screen.queryByLabelText('Nama peran')).toBeNull();

    const save = within(banner).getByRole('button', { name: 'Simpan' });
    const viewAll = within(screen.getByRole('group', { name: 'Pekerjaan' })).getByRole('button', { name: 'Lihat semua' });
    await user.click(viewAll);
    await user.click(viewAll);
    expect(save).toBeDisabled();
    await user.click(viewAll);
    expect(save).toBeEnabled();
    await user.click(save);

    await waitFor(() => expect(saved).toHaveBeenCalledWith('Peran disimpan.'));
    const [url, init] = fetchMock.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toMatch(/\/api\/roles\/r-owner$/);
    expect(init.method).toBe('PATCH');
    expect(JSON.parse(init.body as string)).toEqual({ name: 'Owner', permissions: ['branch.view', 'job.approve', 'job.view_all'], visible: ['home', 'audit'] });
    await waitFor(() => expect(router.invalidate).toHaveBeenCalled());
    expect(viewAll).toHaveAttribute('aria-pressed', 'true');
    expect(within(screen.getByRole('group', { name: 'Cabang' })).getByRole('button', { name: 'Lihat' })).toHaveAttribute('aria-pressed', 'false');
  }, 15_000);

  it('keeps a held custom role from being deleted', async () => {
    setWindowSize(1440, 900);
    await renderEditor(head);
    expect(screen.getByLabelText('Nama peran')).toHaveValue('Kepala mekanik');
    expect(within(screen.getByRole('banner')).getByRole('button', { name: 'Hapus peran' })).toBeDisabled();
  });
});

describe('role editor, phone frame', () => {
  it('offers switches and no action without role.manage', async () => {
    setWindowSize(390, 844);
    await renderEditor(head, manager);
    expect(screen.getByRole('heading', { name: 'Kepala mekanik' })).toBeInTheDocument();
    expect(screen.getByText('1 anggota')).toBeInTheDocument();
    const switches = within(screen.getByRole('group', { name: 'Pekerjaan' })).getAllByRole('switch');
    expect(switches).toHaveLength(2);
    for (const control of [...switches, ...within(screen.getByRole('group', { name: 'Menu yang tampil' })).getAllByRole('button')]) {
      expect(control).toBeDisabled();
    }
    for (const name of ['Simpan', 'Reset ke bawaan', 'Hapus peran']) expect(screen.queryByRole('button', { name })).toBeNull();
    expect(screen.queryByLabelText('Nama peran')).toBeNull();
  });
});
