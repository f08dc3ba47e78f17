// What the transactions list decides from its rows: the view, the filters of
// the table, the note under long lists and the rows' lines.
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { formatTime } from '../../core/datetime';
import type { Me } from '../../core/me';
import { phoneTabs } from '../../core/navigation';
import type { Tone } from '../../core/tones';
import { LIST_LIMIT, type Transaction, type TransactionSummary } from './api';

export type TransactionView = 'cashier' | 'staff';

/** The cashier view belongs to principals whose phone tabs carry the transactions tab. */
export function transactionView(me: Me): TransactionView {
  return phoneTabs(me).some((tab) => tab.key === 'transactions') ? 'cashier' : 'staff';
}

export function canRecord(me: Me): boolean {
  return can(me, 'transaction.create');
}

export const CHIPS = ['all', 'cash', 'non_cash', 'deposit', 'voided'] as const;
export type Chip = (typeof CHIPS)[number];

/** The table's rows after the chip and the search ("" keeps every row). */
export function filterRows(rows: readonly Transaction[], chip: Chip, search: string): Transaction[] {
  const wanted = search.trim().toLowerCase();
  return rows.filter((row) => {
    if (chip === 'voided' && row.status !== 'voided') return false;
    if (chip !== 'all' && chip !== 'voided' && (row.status !== 'posted' || row.paymentType !== chip)) return false;
    if (!wanted) return true;
    return row.number.toLowerCase().includes(wanted) || (row.note ?? '').toLowerCase().includes(wanted);
  });
}

/** "Menampilkan {n} transaksi terbaru" once the page is full (or more came). */
export function latestNote(rowCount: number): string | undefined {
  return rowCount >= LIST_LIMIT ? t('transactions.latestNote', { count: rowCount }) : undefined;
}

export function periodTotal(summary: TransactionSummary): number {
  return summary.cashTotal + summary.nonCashTotal + summary.depositTotal;
}

const paymentLabels: Record<string, () => string> = {
  cash: () => t('transactions.payment.cash'),
  non_cash: () => t('transactions.payment.nonCash'),
  deposit: () => t('transactions.payment.deposit'),
};
const statusLabels: Record<string, () => string> = {
  posted: () => t('transactions.status.posted'),
  voided: () => t('transactions.status.voided'),
};

/** "Tunai", "Non-tunai", "Panjar"; another value as it came. */
export function paymentLabel(type: string): string {
  return paymentLabels[type]?.() ?? type;
}

export function statusLabel(status: string): string {
  return statusLabels[status]?.() ?? status;
}

/** The status pill's tone in each view. */
export function statusTone(status: string, view: TransactionView): Tone {
  if (view === 'cashier') return status === 'posted' ? 'success' : 'neutral';
  return status === 'voided' ? 'danger' : 'success';
}

export function firstWord(name: string): string {
  return name.trim().split(/\s+/)[0] ?? '';
}

/** The row's line under its title, in the order of each view. */
export function rowSubtitle(row: Transaction, view: TransactionView, zone: string, me: Me): string {
  const time = formatTime(row.createdAt, zone);
  if (view === 'cashier') {
    const parts = [row.number, time, paymentLabel(row.paymentType)];
    if (row.employeeId !== me.employee?.id) parts.push(firstWord(row.employeeDisplayName));
    return parts.join(' · ');
  }
  return [paymentLabel(row.paymentType), time, firstWord(row.employeeDisplayName)].join(' · ');
}

/** The cashier table's note column: a voided row names its state and reason. */
export function cashierNoteCell(row: Transaction): string {
  if (row.status === 'voided') return [t('transactions.status.voided'), row.voidReason].filter(Boolean).join(' · ');
  return row.note || t('common.emptyValue');
}
