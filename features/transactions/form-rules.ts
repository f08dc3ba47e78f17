// The amount field's verdict and the correction request of the "Ubah" dialog.
import { formatThousands, readRupiah } from '../../core/money';
import type { PaymentType, Transaction, TransactionCorrection } from './api';

/** Whole Rupiah of at least 1; nothing for text that does not read (empty included). */
export function readAmount(text: string): number | undefined {
  return readRupiah(text, undefined, 1);
}

/** The hint shows while the field holds text that does not read as an amount. */
export function amountInvalid(text: string): boolean {
  return text.trim() !== '' && readAmount(text) === undefined;
}

export interface CorrectionForm {
  paymentType: PaymentType;
  amountText: string;
  note: string;
}

/** The form as the dialog opens on a transaction. */
export function correctionPreset(transaction: Transaction): CorrectionForm {
  const known = ['cash', 'non_cash', 'deposit'].includes(transaction.paymentType);
  return {
    paymentType: known ? (transaction.paymentType as PaymentType) : 'cash',
    amountText: formatThousands(transaction.amount),
    note: transaction.note ?? '',
  };
}

export type CorrectionRequest = { ok: true; body: TransactionCorrection } | { ok: false; reason: 'amount' | 'empty' };

/**
 * The payment type always; the amount unless the field is blank; the trimmed
 * note only when it differs from the current one (no note counts as empty),
 * an emptied note sent as "" to clear it.
 */
export function correctionRequest(transaction: Transaction, form: CorrectionForm): CorrectionRequest {
  const body: TransactionCorrection = { paymentType: form.paymentType };
  if (form.amountText.trim() !== '') {
    const amount = readAmount(form.amountText);
    if (amount === undefined) return { ok: false, reason: 'amount' };
    body.amount = amount;
  }
  const note = form.note.trim();
  if (note !== (transaction.note ?? '').trim()) body.note = note;
  if (Object.keys(body).length === 0) return { ok: false, reason: 'empty' };
  return { ok: true, body };
}
