import { describe, expect, it } from 'vitest';
import { admin, cashier, employee, principal, supervisor } from '../../core/frame/test-principals';
import type { Transaction } from './api';
import { cashierNoteCell, filterRows, latestNote, rowSubtitle, transactionView, type Chip } from './list-rules';

function row(id: string, change: Partial<Transaction>): Transaction {
  return {
    id,
    number: `TRX-20260316-000${id}`,
    status: 'posted',
    amount: 1000,
    paymentType: 'cash',
    note: null,
    localDate: '2026-03-16',
    createdAt: '2026-03-16T02:05:00.000Z',
    employeeId: 'emp-2',
    employeeDisplayName: 'Rina Marlina',
    branchName: 'Jakarta',
    voidReason: null,
    voidedAt: null,
    ...change,
  };
}

const rows = [
  row('1', { note: 'Servis Avanza B 1234 KJT' }),
  row('2', { paymentType: 'non_cash', note: 'DP overhaul Xenia' }),
  row('3', { paymentType: 'deposit', note: 'DP overhaul Kijang' }),
  row('4', { status: 'voided', voidReason: 'Salah input jumlah' }),
  row('5', { status: 'voided', paymentType: 'non_cash', note: 'avanza' }),
];

describe('filterRows', () => {
  it.each<[Chip, string, string[]]>([
    ['all', '', ['1', '2', '3', '4', '5']],
    ['cash', '', ['1']],
    ['non_cash', '', ['2']],
    ['deposit', '', ['3']],
    ['voided', '', ['4', '5']],
    ['all', '  AVANZA ', ['1', '5']],
    ['voided', 'avanza', ['5']],
    ['all', 'dp overhaul', ['2', '3']],
    ['all', '0004', ['4']],
    ['cash', 'xenia', []],
  ])('chip %s, search %j', (chip, search, ids) => {
    expect(filterRows(rows, chip, search).map((r) => r.id)).toEqual(ids);
  });
});

describe('latestNote', () => {
  it.each([
    [49, undefined],
    [50, 'Menampilkan 50 transaksi terbaru'],
    [51, 'Menampilkan 51 transaksi terbaru'],
  ])('%d rows → %j', (count, note) => {
    expect(latestNote(count)).toBe(note);
  });
});

describe('transactionView', () => {
  const cashierWithoutCreate = principal({ ...cashier, permissions: ['transaction.view'] });
  it.each([
    ['owner', admin, 'staff'],
    ['supervisor', supervisor, 'staff'],
    ['cashier', cashier, 'cashier'],
    ['employee', employee, 'staff'],
    ['cashier without transaction.create', cashierWithoutCreate, 'staff'],
  ])('%s sees the %s view', (_name, me, view) => {
    expect(transactionView(me)).toBe(view);
  });
});

describe('row lines', () => {
  it('cashier rows name another cashier by first word, not oneself', () => {
    const me = principal({ ...cashier, employee: { id: 'emp-2', branchId: 'br-1', status: 'active' } });
    expect(rowSubtitle(rows[0]!, 'cashier', 'Asia/Jakarta', me)).toBe('TRX-20260316-0001 · 09:05 · Tunai');
    expect(rowSubtitle(rows[0]!, 'cashier', 'Asia/Jakarta', cashier)).toBe('TRX-20260316-0001 · 09:05 · Tunai · Rina');
    expect(rowSubtitle(rows[1]!, 'staff', 'Asia/Makassar', admin)).toBe('Non-tunai · 10:05 · Rina');
  });

  it('a voided row of the cashier table says so with its reason', () => {
    expect(cashierNoteCell(rows[3]!)).toBe('Dibatalkan · Salah input jumlah');
    expect(cashierNoteCell(rows[0]!)).toBe('Servis Avanza B 1234 KJT');
    expect(cashierNoteCell(rows[1]!)).toBe('DP overhaul Xenia');
    expect(cashierNoteCell(row('9', {}))).toBe('—');
  });
});
