import { QueryClient } from '@tanstack/react-query';
import { cleanup, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { toast } from 'sonner';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { principal } from '../../core/frame/test-principals';
import type { Transaction } from './api';
import { TransactionDetail } from './transaction-detail';
import { renderRouted } from '../../core/frame/render-routed';

const transaction: Transaction = {
  id: 't1',
  number: 'TRX-20260316-0001',
  status: 'posted',
  amount: 150000,
  paymentType: 'cash',
  note: 'Ganti oli',
  localDate: '2026-03-16',
  createdAt: '2026-03-16T02:05:00.000Z',
  employeeId: 'emp-2',
  employeeDisplayName: 'Rina Marlina',
  branchName: 'Bengkel Maju Jaya Jakarta',
  voidReason: null,
  voidedAt: null,
};

type Answer = { status: number; body?: unknown };

/** The detail for an owner; the service answers each request by "METHOD path". */
async function renderDetail(answers: Record<string, Answer>) {
  const sent: Array<{ request: string; body: unknown }> = [];
  // The payment-type radios measure themselves; jsdom has no layout to observe.
  vi.stubGlobal('ResizeObserver', class { observe() {} unobserve() {} disconnect() {} });
  vi.stubGlobal('fetch', async (url: string, init: RequestInit = {}) => {
    const request = `${init.method ?? 'GET'} ${new URL(url).pathname}`;
    sent.push({ request, body: typeof init.body === 'string' ? JSON.parse(init.body) : undefined });
    const answer = answers[request] ?? { status: 200, body: { transaction } };
    return new Response(answer.body === undefined ? null : JSON.stringify(answer.body), { status: answer.status });
  });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  client.setQueryData(['me'], principal({ modules: ['transactions'], permissions: ['transaction.update', 'transaction.void'] }));
  client.setQueryData(['transactions', 't1'], transaction);
  await renderRouted(() => <TransactionDetail id="t1" />, client);
  return { changes: () => sent.filter((s) => s.request !== 'GET /api/transactions/t1') };
}

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const refused = { status: 409, body: { error: { code: 'CONFLICT', message: 'Transaksi sudah dibatalkan.' } } };

// Typing through user-event is slow on a busy machine; the default 5 s is too tight for a dialog round.
describe('the transaction detail', () => {
  it('a refused correction keeps the dialog and what was typed; only a changed note goes with the preset type and amount', async () => {
    const shown = vi.spyOn(toast, 'error');
    const { changes } = await renderDetail({ 'PATCH /api/transactions/t1': refused });
    await userEvent.click(await screen.findByRole('button', { name: 'Ubah' }));
    const dialog = await screen.findByRole('dialog', { name: 'Ubah transaksi' });
    expect(screen.getByLabelText('Jumlah')).toHaveValue('150.000');
    await userEvent.clear(screen.getByLabelText('Catatan'));
    await userEvent.type(screen.getByLabelText('Catatan'), 'Ganti oli mesin');
    await userEvent.click(screen.getByRole('button', { name: 'Simpan' }));
    await waitFor(() => expect(shown).toHaveBeenCalledWith('Transaksi sudah dibatalkan.'));
    expect(changes()).toEqual([
      { request: 'PATCH /api/transactions/t1', body: { paymentType: 'cash', amount: 150000, note: 'Ganti oli mesin' } },
    ]);
    expect(dialog).toBeInTheDocument();
    expect(screen.getByLabelText('Catatan')).toHaveValue('Ganti oli mesin');
  });

  it('a decimal amount shows the hint and keeps "Simpan" disabled', async () => {
    await renderDetail({});
    await userEvent.click(await screen.findByRole('button', { name: 'Ubah' }));
    await userEvent.clear(screen.getByLabelText('Jumlah'));
    await userEvent.type(screen.getByLabelText('Jumlah'), '25000,50');
    expect(screen.getByLabelText('Jumlah')).toHaveValue('25.000,50');
    expect(screen.getByText('Jumlah harus angka tanpa sen, minimal 1.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Simpan' })).toBeDisabled();
  });

  it('a refused void keeps the dialog and the reason', async () => {
    const shown = vi.spyOn(toast, 'error');
    const { changes } = await renderDetail({ 'POST /api/transactions/t1/void': refused });
    await userEvent.click(await screen.findByRole('button', { name: 'Batalkan transaksi' }));
    const dialog = await screen.findByRole('dialog', { name: 'Batalkan transaksi?' });
    const reason = screen.getByLabelText('Alasan pembatalan');
    await userEvent.type(reason, '  Salah input  ');
    await userEvent.click(screen.getAllByRole('button', { name: 'Batalkan transaksi' }).at(-1)!);
    await waitFor(() => expect(shown).toHaveBeenCalledWith('Transaksi sudah dibatalkan.'));
    expect(changes()).toEqual([{ request: 'POST /api/transactions/t1/void', body: { reason: 'Salah input' } }]);
    expect(dialog).toBeInTheDocument();
    expect(reason).toHaveValue('  Salah input  ');
  });
});
