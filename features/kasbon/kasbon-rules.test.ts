import { describe, expect, it } from 'vitest';
import { principal } from '../../core/frame/test-principals';
import type { Advance } from './api';
import { advanceRequest, repaymentRequest } from './form-rules';
import {
  advanceView,
  arrangeActions,
  defaultChip,
  detailActions,
  filterAdvances,
  ledgerAmount,
  ledgerSubtitle,
  ownRowSubtitle,
  repaidFraction,
  rowActions,
  sortAdvances,
  statusTone,
} from './kasbon-rules';

function advance(change: Partial<Advance> = {}): Advance {
  return {
    id: 'adv-1',
    employeeId: 'emp-2',
    employeeDisplayName: 'Siti Aminah',
    status: 'requested',
    requestedAmount: 500000,
    remainingAmount: 0,
    reason: 'Ongkos pulang kampung',
    localDate: '2026-03-16',
    createdAt: '2026-03-16T02:00:00.000Z',
    branchName: 'Makassar',
    rejectionReason: null,
    cancellationReason: null,
    ...change,
  };
}

const cashAdvance = ['approve', 'reject', 'disburse', 'record_payment', 'request', 'view_all'].map((k) => `cash_advance.${k}`);
// Approves and pays out but may also borrow (employee emp-1).
const finance = principal({ modules: ['cash_advance'], permissions: cashAdvance });
const owner = principal({ modules: ['cash_advance'], permissions: [...cashAdvance, 'cash_advance.create_for_employee', 'organization.manage'], employee: { id: 'emp-9', branchId: null, status: 'active' } });
const borrower = principal({ modules: ['cash_advance'], permissions: ['cash_advance.request', 'cash_advance.view_own'] });
const approverOnly = principal({ modules: ['cash_advance'], permissions: ['cash_advance.approve', 'cash_advance.view_all'] });

describe('actions offered', () => {
  const cases: Array<[string, ReturnType<typeof principal>, Partial<Advance>, string[], string[]]> = [
    // name, principal, advance, detail actions, table row actions
    ['requested, someone else', finance, {}, ['reject', 'approve', 'cancel'], ['approve', 'reject']],
    ['requested, own, approver', finance, { employeeId: 'emp-1' }, ['cancel'], []],
    ['approved, own, approver', finance, { employeeId: 'emp-1', status: 'approved' }, ['cancel'], []],
    ['approved, someone else', finance, { status: 'approved' }, ['disburse', 'cancel'], ['disburse']],
    ['disbursed, someone else', finance, { status: 'disbursed' }, ['repay', 'repayAll'], []],
    ['partially paid, own', finance, { employeeId: 'emp-1', status: 'partially_paid' }, [], []],
    ['paid', owner, { status: 'paid' }, [], []],
    ['rejected', owner, { status: 'rejected' }, [], []],
    ['requested, own, borrower', borrower, { employeeId: 'emp-1' }, ['cancel'], []],
    ['approved, own, borrower', borrower, { employeeId: 'emp-1', status: 'approved' }, [], []],
    ['requested, approve right only', approverOnly, {}, ['approve', 'cancel'], ['approve']],
  ];
  it.each(cases)('%s', (_, me, change, detail, row) => {
    expect(detailActions(me, advance(change))).toEqual(detail);
    expect(rowActions(me, advance(change))).toEqual(row);
  });

  it('puts the bar first, "Batalkan" alone when nothing else, the sheet only with entries', () => {
    expect(arrangeActions(['reject', 'approve', 'cancel'])).toEqual({ bar: ['reject', 'approve'], sheet: ['cancel'] });
    expect(arrangeActions(['cancel'])).toEqual({ bar: ['cancel'], sheet: [] });
    expect(arrangeActions(['repay', 'repayAll'])).toEqual({ bar: ['repay'], sheet: ['repayAll'] });
    expect(arrangeActions([])).toEqual({ bar: [], sheet: [] });
  });
});

describe('list', () => {
  it('opens on "Diajukan" while anything waits or the counts are unknown, else on "Semua"', () => {
    expect(defaultChip(undefined)).toBe('pending');
    expect(defaultChip({ pending: 2 })).toBe('pending');
    expect(defaultChip({ pending: 0 })).toBe('all');
  });

  it('sorts by day, then recording time, newest first; filters by chip and by name or reason', () => {
    const rows = [
      advance({ id: 'a', localDate: '2026-03-15', status: 'paid' }),
      advance({ id: 'b', createdAt: '2026-03-16T01:00:00.000Z', status: 'approved', employeeDisplayName: 'Budi Santoso' }),
      advance({ id: 'c', status: 'disbursed', reason: 'Servis MOTOR' }),
    ];
    const sorted = sortAdvances(rows);
    expect(sorted.map((a) => a.id)).toEqual(['c', 'b', 'a']);
    expect(filterAdvances(sorted, 'pending').map((a) => a.id)).toEqual(['b']);
    expect(filterAdvances(sorted, 'active').map((a) => a.id)).toEqual(['c']);
    expect(filterAdvances(sorted, 'all', '  motor ').map((a) => a.id)).toEqual(['c']);
    expect(filterAdvances(sorted, 'all', 'budi').map((a) => a.id)).toEqual(['b']);
  });

  it('uses the own tones in the own view, the staff tones elsewhere, neutral for strangers', () => {
    expect([statusTone('requested', false), statusTone('requested', true)]).toEqual(['warning', 'neutral']);
    expect([statusTone('disbursed', false), statusTone('disbursed', true)]).toEqual(['primary', 'warning']);
    expect(statusTone('archived', false)).toBe('neutral');
    expect(advanceView(borrower)).toBe('own');
    expect(advanceView(finance)).toBe('staff');
  });

  it('writes the own row line per status', () => {
    expect(ownRowSubtitle(advance({ status: 'partially_paid', remainingAmount: 375000 }))).toBe('16 Mar · sisa Rp375.000');
    expect(ownRowSubtitle(advance({ status: 'paid' }))).toBe('16 Mar');
    expect(ownRowSubtitle(advance({ reason: '  Beli obat ' }))).toBe('16 Mar · Beli obat');
  });
});

describe('detail figures', () => {
  it.each([
    [500000, 125000, 0.75],
    [500000, 500000, 0],
    [500000, 0, 1],
    [0, 0, 0],
    [100, 150, 0],
  ])('repaid fraction of %i with %i left is %f', (requested, remaining, fraction) => {
    expect(repaidFraction(requested, remaining)).toBe(fraction);
  });

  it('shows repayments with a minus sign and dates entries in the organization zone', () => {
    expect(ledgerAmount({ type: 'payroll_deduction', amount: 125000 })).toEqual({ text: '−Rp125.000', repayment: true });
    expect(ledgerAmount({ type: 'adjustment', amount: -50000 })).toEqual({ text: '-Rp50.000', repayment: false });
    // 17:30 UTC on the 15th is already the 16th in Jakarta.
    expect(ledgerSubtitle({ note: ' Tunai ', createdAt: '2026-03-15T17:30:00.000Z' }, 'Asia/Jakarta')).toBe('Tunai · 16 Mar');
    expect(ledgerSubtitle({ note: null, createdAt: '2026-03-15T17:30:00.000Z' }, 'Asia/Jakarta')).toBe('16 Mar');
  });
});

describe('forms', () => {
  it('sends a repayment only for whole Rupiah from 1, the note trimmed or left out', () => {
    expect(repaymentRequest('125.000', '  tunai ')).toEqual({ amount: 125000, note: 'tunai' });
    expect(repaymentRequest('1', '   ')).toEqual({ amount: 1 });
    for (const bad of ['', '0', '1,5', 'abc']) expect(repaymentRequest(bad, '')).toBeNull();
  });

  it('checks a request in order: amount, reason, employee, own record', () => {
    const base = { amountText: '500.000', reason: 'Bayar kontrakan', target: { kind: 'self' as const } };
    expect(advanceRequest(base, true)).toEqual({ ok: true, body: { amount: 500000, reason: 'Bayar kontrakan' } });
    expect(advanceRequest({ ...base, amountText: '0', reason: 'x' }, true)).toEqual({ ok: false, problem: 'amount' });
    expect(advanceRequest({ ...base, reason: ' ab ', target: { kind: 'none' } }, true)).toEqual({ ok: false, problem: 'reason' });
    expect(advanceRequest({ ...base, target: { kind: 'none' } }, true)).toEqual({ ok: false, problem: 'employee' });
    expect(advanceRequest(base, false)).toEqual({ ok: false, problem: 'noEmployeeRecord' });
    expect(advanceRequest({ ...base, target: { kind: 'employee', employeeId: 'emp-5' } }, false)).toEqual({
      ok: true,
      body: { amount: 500000, reason: 'Bayar kontrakan', employeeId: 'emp-5' },
    });
  });
});
