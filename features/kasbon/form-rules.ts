// What the kasbon forms send: amounts of whole Rupiah from 1, trimmed texts
// and notes left out when empty.
import { minReasonLength } from '../../core/ui/confirm-dialog';
import { readRupiah } from '../../core/money';
import type { NewAdvance, Repayment } from './api';

/** The payment to send, or null while the amount is not whole Rupiah of at least 1. */
export function repaymentRequest(amountText: string, note: string): Repayment | null {
  const amount = readRupiah(amountText, undefined, 1);
  if (amount === undefined) return null;
  const trimmed = note.trim();
  return trimmed ? { amount, note: trimmed } : { amount };
}

export type AdvanceTarget = { kind: 'none' } | { kind: 'self' } | { kind: 'employee'; employeeId: string };

export interface AdvanceForm {
  amountText: string;
  reason: string;
  target: AdvanceTarget;
}

export type AdvanceCheck =
  | { ok: true; body: NewAdvance }
  | { ok: false; problem: 'amount' | 'reason' | 'employee' | 'noEmployeeRecord' };

/** The checks before sending, in order: amount, reason, a chosen employee, one's own employee record. */
export function advanceRequest(form: AdvanceForm, hasEmployeeRecord: boolean): AdvanceCheck {
  const amount = readRupiah(form.amountText, undefined, 1);
  if (amount === undefined) return { ok: false, problem: 'amount' };
  const reason = form.reason.trim();
  if (reason.length < minReasonLength) return { ok: false, problem: 'reason' };
  if (form.target.kind === 'none') return { ok: false, problem: 'employee' };
  if (form.target.kind === 'self') {
    return hasEmployeeRecord ? { ok: true, body: { amount, reason } } : { ok: false, problem: 'noEmployeeRecord' };
  }
  return { ok: true, body: { amount, reason, employeeId: form.target.employeeId } };
}
