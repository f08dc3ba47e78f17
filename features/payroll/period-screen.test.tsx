import { QueryClient } from '@tanstack/react-query';
import { createRootRoute, createRoute } from '@tanstack/react-router';
import { act, cleanup, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { toast } from 'sonner';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderRouteTree } from '../../core/frame/render-routed';
import { principal } from '../../core/frame/test-principals';
import { nonEmptyText, searchOf } from '../../core/routes/search';
import { payLine } from './pay-test-lines';
import type { PayrollPeriod } from './period-api';
import { PeriodScreen } from './period-screen';

const frozenText = 'Gaji bulan ini sudah dibayar. Tidak bisa diubah.';

function period(status: string): PayrollPeriod {
  return {
    id: 'p1',
    year: 2026,
    month: 2,
    period: '2026-02',
    from: '2026-02-01',
    to: '2026-02-28',
    status,
    paidAt: status === 'paid' ? '2026-03-02T03:00:00.000Z' : null,
    payrolls: [payLine({ id: 'p1-e1', days: [], jobs: [], attendance: [], kasbon: [], net: 1500000, gross: 1500000 })],
  };
}

/**
 * The period screen of `status` for a manager holding `permissions` (outside
 * any frame: the phone layout). `send` answers each change by "METHOD path".
 */
async function renderPeriod(status: string, permissions: string[], send: (request: string) => Promise<Response> = async () => new Response(null, { status: 204 })) {
  const sent: string[] = [];
  vi.stubGlobal('fetch', async (url: string, init: RequestInit = {}) => {
    const request = `${init.method ?? 'GET'} ${new URL(url).pathname}`;
    if (request.startsWith('GET ')) return new Response(JSON.stringify({ period: period(status) }), { status: 200 });
    sent.push(request);
    return send(request);
  });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  client.setQueryData(['me'], principal({ modules: ['payroll'], permissions: ['payroll.view_all', ...permissions] }));
  client.setQueryData(['payroll', 'p1'], period(status));
  const root = createRootRoute();
  const app = createRoute({ getParentRoute: () => root, id: '_app' });
  const payroll = createRoute({ getParentRoute: () => app, path: 'payroll' });
  const page = createRoute({
    getParentRoute: () => payroll,
    path: '$periodId',
    validateSearch: searchOf({ employee: nonEmptyText }),
    component: PeriodScreen,
  });
  await renderRouteTree(root.addChildren([app.addChildren([payroll.addChildren([page])])]), client, '/payroll/p1');
  await screen.findByText('Total gaji bersih');
  return { sent };
}

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const finance = ['payroll.mark_paid'];
const everyRight = ['payroll.mark_paid', 'payroll.lock', 'payroll.calculate'];

describe('the period screen', () => {
  // Paying needs `mark_paid`, plus `lock` unless the period is locked; cancelling `calculate`, before it is final.
  it.each([
    { status: 'calculated', rights: finance, paid: false, cancel: false, frozen: false },
    { status: 'calculated', rights: everyRight, paid: true, cancel: true, frozen: false },
    { status: 'approved', rights: everyRight, paid: true, cancel: false, frozen: false },
    { status: 'approved', rights: finance, paid: false, cancel: false, frozen: false },
    { status: 'locked', rights: finance, paid: true, cancel: false, frozen: true },
    { status: 'draft', rights: everyRight, paid: false, cancel: true, frozen: false },
    { status: 'unlocking', rights: everyRight, paid: false, cancel: false, frozen: true },
    { status: 'paid', rights: everyRight, paid: false, cancel: false, frozen: true },
    { status: 'cancelled', rights: everyRight, paid: false, cancel: false, frozen: false },
  ])('$status with $rights: mark paid $paid, cancel $cancel, frozen text $frozen', async ({ status, rights, paid, cancel, frozen }) => {
    await renderPeriod(status, rights);
    expect(screen.queryAllByRole('button', { name: 'Tandai dibayar' })).toHaveLength(paid ? 1 : 0);
    expect(screen.queryAllByRole('button', { name: 'Batalkan gaji bulan ini' })).toHaveLength(cancel ? 1 : 0);
    expect(screen.queryAllByText(frozenText)).toHaveLength(frozen ? 1 : 0);
  });

  it('holds one latch: while mark paid runs, a second confirmation and cancelling start nothing', async () => {
    let answer: (response: Response) => void = () => {};
    const done = vi.spyOn(toast, 'success');
    const { sent } = await renderPeriod('calculated', everyRight, () => new Promise((resolve) => (answer = resolve)));
    await userEvent.click(screen.getByRole('button', { name: 'Tandai dibayar' }));
    const dialog = await screen.findByRole('dialog', { name: 'Tandai gaji sudah dibayar?' });
    expect(dialog).toHaveTextContent('Setelah ditandai dibayar, gaji bulan ini tidak bisa diubah.');
    const confirm = screen.getAllByRole('button', { name: 'Tandai dibayar' }).at(-1)!;
    await userEvent.click(confirm);
    await userEvent.click(confirm);
    // The page's own cancel button sits behind the open question.
    await waitFor(() => expect(screen.getAllByRole('button', { name: 'Batalkan gaji bulan ini', hidden: true })[0]).toBeDisabled());
    expect(sent).toEqual(['POST /api/payroll/periods/p1/paid']);

    await act(async () => answer(new Response(null, { status: 204 })));
    await waitFor(() => expect(done).toHaveBeenCalledWith('Gaji ditandai dibayar.'));
    await waitFor(() => expect(screen.queryByRole('dialog')).not.toBeInTheDocument());
    expect(sent).toEqual(['POST /api/payroll/periods/p1/paid']);
  });

  it('a refused payment shows the service’s message, keeps the question open and frees the latch', async () => {
    const failed = vi.spyOn(toast, 'error');
    const refusal = { error: { code: 'CONFLICT', message: 'Gaji bulan ini sudah ditandai dibayar.' } };
    await renderPeriod('calculated', everyRight, async () => new Response(JSON.stringify(refusal), { status: 409 }));
    await userEvent.click(screen.getByRole('button', { name: 'Tandai dibayar' }));
    await screen.findByRole('dialog', { name: 'Tandai gaji sudah dibayar?' });
    await userEvent.click(screen.getAllByRole('button', { name: 'Tandai dibayar' }).at(-1)!);
    await waitFor(() => expect(failed).toHaveBeenCalledWith('Gaji bulan ini sudah ditandai dibayar.'));
    expect(screen.getByRole('dialog', { name: 'Tandai gaji sudah dibayar?' })).toBeInTheDocument();
    await waitFor(() => expect(screen.getAllByRole('button', { name: 'Tandai dibayar' }).at(-1)).toBeEnabled());
  });
});
