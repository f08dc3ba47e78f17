import { QueryClient } from '@tanstack/react-query';
import { createRootRoute, createRoute } from '@tanstack/react-router';
import { cleanup, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { toast } from 'sonner';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderRouteTree } from '../../core/frame/render-routed';
import { principal } from '../../core/frame/test-principals';
import type { Branch } from './api';
import { BranchDetailScreen } from './branch-detail-screen';
import { testBranch } from './test-branches';

const evaluation = {
  allowed: true, reason: 'ok', flags: [], geofenceOk: true, distanceM: null,
  localDate: '2026-03-02', localTime: '07:15:09', status: 'present', score: 100, mealEligible: true,
};

type Answer = { status: number; body?: unknown };

/** The branch page of `branch` for a principal with `permissions`; the service answers each request by "METHOD path". */
async function renderBranchPage(branch: Branch, permissions: string[], answers: Record<string, Answer> = {}) {
  const sent: Array<{ request: string; body: unknown }> = [];
  vi.stubGlobal('fetch', async (url: string, init: RequestInit = {}) => {
    const request = `${init.method ?? 'GET'} ${new URL(url).pathname}`;
    sent.push({ request, body: typeof init.body === 'string' ? JSON.parse(init.body) : undefined });
    const answer = answers[request] ?? { status: 204 };
    return new Response(answer.body === undefined ? null : JSON.stringify(answer.body), { status: answer.status });
  });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  client.setQueryData(['me'], principal({ modules: ['branches'], permissions }));
  client.setQueryData(['branches', branch.id], branch);
  client.setQueryData(['attendance-preview', branch.id], evaluation);
  const root = createRootRoute();
  const app = createRoute({ getParentRoute: () => root, id: '_app' });
  const branches = createRoute({ getParentRoute: () => app, path: 'branches' });
  const page = createRoute({ getParentRoute: () => branches, path: '$branchId', component: BranchDetailScreen });
  await renderRouteTree(root.addChildren([app.addChildren([branches.addChildren([page])])]), client, `/branches/${branch.id}`);
  return { sent: () => sent.filter((s) => s.request !== 'GET /api/branches/b1' && !s.request.includes('preview')) };
}

afterEach(cleanup);

const owner = ['branch.update', 'branch.archive', 'settings.manage'];

describe('the branch page', () => {
  it('stops at the first form message without sending anything', async () => {
    const shown = vi.spyOn(toast, 'error');
    const { sent } = await renderBranchPage(testBranch(), owner);
    await userEvent.clear(screen.getByLabelText('Bujur'));
    await userEvent.click(screen.getByRole('button', { name: 'Simpan' }));
    expect(shown).toHaveBeenCalledWith('Koordinat tidak valid.');
    expect(sent()).toEqual([]);
  });

  it('a refused rule after a saved branch: both outcomes are told, in order', async () => {
    const told: string[] = [];
    vi.spyOn(toast, 'success').mockImplementation((text) => (told.push(`ok: ${String(text)}`), 1));
    vi.spyOn(toast, 'error').mockImplementation((text) => (told.push(`error: ${String(text)}`), 1));
    const { sent } = await renderBranchPage(testBranch(), owner, {
      'PUT /api/branches/b1/attendance-rule': { status: 400, body: { error: { code: 'INVALID', message: 'Aturan ditolak.' } } },
    });
    await userEvent.clear(screen.getByLabelText('Nama cabang'));
    await userEvent.type(screen.getByLabelText('Nama cabang'), 'Cabang Pusat');
    await userEvent.click(screen.getByRole('button', { name: 'Min' }));
    await userEvent.click(screen.getByRole('button', { name: 'Simpan' }));
    await waitFor(() => expect(told).toEqual(['ok: Cabang disimpan.', 'error: Aturan ditolak.']));
    expect(sent().map((s) => s.request)).toEqual(['PATCH /api/branches/b1', 'PUT /api/branches/b1/attendance-rule']);
    expect(sent()[1]?.body).toMatchObject({ workingDays: [0, 1, 2, 3, 4, 5, 6], clockOutRequired: true });
  });

  it('a manager without branch.update sends only the rule', async () => {
    const saved = vi.spyOn(toast, 'success');
    const { sent } = await renderBranchPage(testBranch(), ['settings.manage']);
    expect(screen.getByLabelText('Nama cabang')).toBeDisabled();
    expect(screen.queryByRole('button', { name: 'Arsipkan' })).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: 'Min' }));
    await userEvent.click(screen.getByRole('button', { name: 'Simpan' }));
    await waitFor(() => expect(saved).toHaveBeenCalledWith('Aturan disimpan.'));
    expect(sent().map((s) => s.request)).toEqual(['PUT /api/branches/b1/attendance-rule']);
  });

  it('shows the preview of the saved rule', async () => {
    await renderBranchPage(testBranch(), owner);
    expect(screen.getByText('2 Mar 2026 07:15')).toBeInTheDocument();
    expect(screen.getByText('Hadir (Dalam jendela jam)')).toBeInTheDocument();
    expect(screen.getByText('Berhak')).toBeInTheDocument();
  });

  it('disables the save button again when a score is typed back to the stored one', async () => {
    await renderBranchPage(testBranch(), owner);
    const save = screen.getByRole('button', { name: 'Simpan' });
    expect(save).toBeDisabled();
    await userEvent.click(screen.getByRole('button', { name: /08:01 – 10:00/ }));
    const score = screen.getByLabelText('Skor');
    await userEvent.clear(score);
    await userEvent.type(score, '100');
    expect(save).toBeEnabled();
    await userEvent.clear(score);
    await userEvent.type(score, '75');
    expect(save).toBeDisabled();
  });
});
