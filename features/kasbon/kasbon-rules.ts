// What the kasbon screens decide from the principal and the records: the
// view, labels and tones, the list's order, chips and search, who may do what
// to which advance, and the figures they show.
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { formatDayMonth, localDateOf } from '../../core/datetime';
import type { Me } from '../../core/me';
import { formatRupiah } from '../../core/money';
import type { Tone } from '../../core/tones';
import type { Advance, AdvanceCounts, LedgerEntry } from './api';

export type AdvanceView = 'staff' | 'own';

export function advanceView(me: Me): AdvanceView {
  return can(me, 'cash_advance.view_all') || can(me, 'cash_advance.create_for_employee') ? 'staff' : 'own';
}

/** The advance belongs to the principal's employee record. */
export function isOwnAdvance(me: Me, advance: Pick<Advance, 'employeeId'>): boolean {
  return me.employee != null && me.employee.id === advance.employeeId;
}

export function isPaidOut(status: string): boolean {
  return status === 'disbursed' || status === 'partially_paid' || status === 'paid';
}

const statusKeys = ['requested', 'approved', 'disbursed', 'partially_paid', 'paid', 'rejected', 'cancelled'] as const;
type KnownStatus = (typeof statusKeys)[number];
const isKnown = (status: string): status is KnownStatus => (statusKeys as readonly string[]).includes(status);

export function statusLabel(status: string): string {
  return isKnown(status) ? t(`kasbon.status.${status}`) : status;
}

const staffTones: Record<KnownStatus, Tone> = {
  requested: 'warning',
  approved: 'warning',
  disbursed: 'primary',
  partially_paid: 'primary',
  paid: 'success',
  rejected: 'danger',
  cancelled: 'danger',
};
const ownTones: Record<KnownStatus, Tone> = {
  ...staffTones,
  requested: 'neutral',
  approved: 'primary',
  disbursed: 'warning',
  partially_paid: 'warning',
};

/** The pill's tone: own tones in the own view and on the principal's own advance. */
export function statusTone(status: string, own: boolean): Tone {
  if (!isKnown(status)) return 'neutral';
  return (own ? ownTones : staffTones)[status];
}

/** Newest day first, then newest recorded; ties keep their order. */
export function sortAdvances(advances: readonly Advance[]): Advance[] {
  return [...advances].sort((a, b) => b.localDate.localeCompare(a.localDate) || b.createdAt.localeCompare(a.createdAt));
}

export const CHIPS = ['pending', 'active', 'paid', 'all'] as const;
export type Chip = (typeof CHIPS)[number];

/** Until the user picks: waiting advances first when there are any (or the counts are still loading). */
export function defaultChip(counts: Pick<AdvanceCounts, 'pending'> | undefined): Chip {
  return counts === undefined || counts.pending > 0 ? 'pending' : 'all';
}

const chipStatuses: Record<Exclude<Chip, 'all'>, readonly string[]> = {
  pending: ['requested', 'approved'],
  active: ['disbursed', 'partially_paid'],
  paid: ['paid'],
};

/** The rows under the chip whose employee name or reason holds the trimmed search, ignoring case. */
export function filterAdvances(advances: readonly Advance[], chip: Chip, search = ''): Advance[] {
  const wanted = search.trim().toLowerCase();
  return advances.filter(
    (a) =>
      (chip === 'all' || chipStatuses[chip].includes(a.status)) &&
      (!wanted || a.employeeDisplayName.toLowerCase().includes(wanted) || a.reason.toLowerCase().includes(wanted)),
  );
}

export function activeCount(counts: Pick<AdvanceCounts, 'disbursed' | 'partially_paid'>): number {
  return (counts.disbursed ?? 0) + (counts.partially_paid ?? 0);
}

export function canRequestForSelf(me: Me): boolean {
  return can(me, 'cash_advance.request') && !can(me, 'organization.manage');
}

export function canRecordForEmployees(me: Me): boolean {
  return can(me, 'cash_advance.create_for_employee');
}

/** The staff list's add button: its label, or null without either right. */
export function addButtonLabel(me: Me, short: boolean): string | null {
  if (canRecordForEmployees(me)) return short ? t('kasbon.recordShort') : t('kasbon.recordForEmployee');
  return can(me, 'cash_advance.request') ? t('kasbon.request') : null;
}

export type RowAction = 'approve' | 'reject' | 'disburse';

/** The table's row actions; never on the principal's own advance. */
export function rowActions(me: Me, advance: Advance): RowAction[] {
  if (isOwnAdvance(me, advance)) return [];
  const actions: RowAction[] = [];
  if (advance.status === 'requested' && can(me, 'cash_advance.approve')) actions.push('approve');
  if (advance.status === 'requested' && can(me, 'cash_advance.reject')) actions.push('reject');
  if (advance.status === 'approved' && can(me, 'cash_advance.disburse')) actions.push('disburse');
  return actions;
}

/** Whether the table has an actions column at all. */
export function hasRowActions(me: Me): boolean {
  return can(me, 'cash_advance.approve') || can(me, 'cash_advance.reject') || can(me, 'cash_advance.disburse');
}

export type DetailAction = 'reject' | 'approve' | 'disburse' | 'repay' | 'repayAll' | 'cancel';

/** Every action the detail offers on this advance, in bar order. */
export function detailActions(me: Me, advance: Advance): DetailAction[] {
  const own = isOwnAdvance(me, advance);
  const { status } = advance;
  const owing = status === 'disbursed' || status === 'partially_paid';
  const decider = can(me, 'cash_advance.approve') || can(me, 'cash_advance.reject');
  const offered: Array<[DetailAction, boolean]> = [
    ['reject', !own && status === 'requested' && can(me, 'cash_advance.reject')],
    ['approve', !own && status === 'requested' && can(me, 'cash_advance.approve')],
    ['disburse', !own && status === 'approved' && can(me, 'cash_advance.disburse')],
    ['repay', !own && owing && can(me, 'cash_advance.record_payment')],
    ['repayAll', !own && owing && can(me, 'cash_advance.record_payment')],
    [
      'cancel',
      (own && status === 'requested' && can(me, 'cash_advance.request')) ||
        ((status === 'requested' || status === 'approved') && decider),
    ],
  ];
  return offered.filter(([, yes]) => yes).map(([action]) => action);
}

/** The action bar and the "Pilihan lain" sheet; the sheet's button shows only when it has an entry. */
export function arrangeActions(actions: readonly DetailAction[]): { bar: DetailAction[]; sheet: DetailAction[] } {
  const bar = actions.filter((a) => a === 'reject' || a === 'approve' || a === 'disburse' || a === 'repay');
  const cancel = actions.includes('cancel');
  if (bar.length === 0 && cancel) return { bar: ['cancel'], sheet: [] };
  return { bar, sheet: actions.filter((a) => a === 'repayAll' || a === 'cancel') };
}

/** 1 − balance ÷ requested, within 0…1; 0 when nothing was requested. */
export function repaidFraction(requested: number, remaining: number): number {
  if (!(requested > 0)) return 0;
  return Math.min(1, Math.max(0, 1 - remaining / requested));
}

/** The staff row's amount: the balance while one is owed, else the requested amount. */
export function rowAmount(advance: Advance): number {
  return advance.remainingAmount > 0 ? advance.remainingAmount : advance.requestedAmount;
}

/** The own row's line: day and month, then the balance, or the reason. */
export function ownRowSubtitle(advance: Advance): string {
  const day = formatDayMonth(advance.localDate);
  if (advance.status === 'paid') return day;
  if ((advance.status === 'disbursed' || advance.status === 'partially_paid') && advance.remainingAmount > 0) {
    return `${day} · ${t('kasbon.remainingShort', { amount: formatRupiah(advance.remainingAmount) })}`;
  }
  const reason = advance.reason.trim();
  return reason ? `${day} · ${reason}` : day;
}

const ledgerKeys = ['advance_disbursement', 'manual_payment', 'payroll_deduction', 'adjustment', 'reversal'] as const;

export function ledgerLabel(type: string): string {
  return (ledgerKeys as readonly string[]).includes(type) ? t(`kasbon.ledgerType.${type as (typeof ledgerKeys)[number]}`) : type;
}

/** Repayments show a minus sign and the success colour; the rest as they are. */
export function ledgerAmount(entry: Pick<LedgerEntry, 'type' | 'amount'>): { text: string; repayment: boolean } {
  const repayment = entry.type === 'manual_payment' || entry.type === 'payroll_deduction';
  return { text: repayment ? `−${formatRupiah(entry.amount)}` : formatRupiah(entry.amount), repayment };
}

/** The trimmed note, " · " and the entry's day in the organization's zone; the day alone without a note. */
export function ledgerSubtitle(entry: Pick<LedgerEntry, 'note' | 'createdAt'>, zone: string): string {
  const date = localDateOf(entry.createdAt, zone);
  const day = date ? formatDayMonth(date) : '';
  const note = entry.note?.trim();
  return note ? `${note} · ${day}` : day;
}

/** Newest first. */
export function ledgerNewestFirst(entries: readonly LedgerEntry[]): LedgerEntry[] {
  return [...entries].reverse();
}
