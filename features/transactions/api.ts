// Counter payments: records, query keys, reads, changes and what each change
// makes stale.
import { queryOptions, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { apiJson, queryString } from '../../core/http';
import { invalidateKeys } from '../../core/invalidate';

export type PaymentType = 'cash' | 'non_cash' | 'deposit';
export type TransactionStatus = 'posted' | 'voided';

export interface Transaction {
  id: string;
  number: string;
  /** `posted` or `voided`; other values are shown as they come. */
  status: TransactionStatus | (string & {});
  amount: number;
  paymentType: PaymentType | (string & {});
  note: string | null;
  localDate: string;
  createdAt: string;
  employeeId: string;
  employeeDisplayName: string;
  branchName: string;
  voidReason: string | null;
  voidedAt: string | null;
}

/** Posted transactions of the whole filter, whatever the page's limit. */
export interface TransactionSummary {
  count: number;
  cashTotal: number;
  nonCashTotal: number;
  depositTotal: number;
}

export interface TransactionList {
  transactions: Transaction[];
  summary: TransactionSummary;
  /** The organization's current date. */
  today: string;
}

export const LIST_LIMIT = 50;
const TODAY_LIMIT = 20;

export const transactionKeys = {
  all: ['transactions'] as const,
  range: (from: string, to: string) => ['transactions', 'range', from, to] as const,
  day: (date: string) => ['transactions', 'day', date] as const,
  today: (date: string) => ['transactions', 'today', date] as const,
  month: (date: string) => ['transactions', 'month', date] as const,
  detail: (id: string) => ['transactions', id] as const,
};

/** A list answer without its summary is as good as none: the screen shows its failure. */
export class MissingSummaryError extends Error {
  override name = 'MissingSummaryError';
}

async function fetchList(from: string, to: string, limit: number): Promise<TransactionList> {
  const answer = await apiJson<Partial<TransactionList>>(`/api/transactions${queryString([['from', from], ['to', to], ['limit', limit]])}`);
  if (!answer.summary || !Array.isArray(answer.transactions)) throw new MissingSummaryError();
  return { transactions: answer.transactions, summary: answer.summary, today: answer.today ?? '' };
}

export function rangeQuery(from: string, to: string) {
  return queryOptions({ queryKey: transactionKeys.range(from, to), queryFn: () => fetchList(from, to, LIST_LIMIT) });
}

/** One day's takings; only its summary is used (home screen chart). */
export function dayQuery(date: string) {
  return queryOptions({ queryKey: transactionKeys.day(date), queryFn: () => fetchList(date, date, 1) });
}

/** The day's latest payments (home screen). */
export function todayQuery(date: string) {
  return queryOptions({ queryKey: transactionKeys.today(date), queryFn: () => fetchList(date, date, TODAY_LIMIT) });
}

/** The month so far; only its summary is used (home screen). */
export function monthQuery(date: string) {
  return queryOptions({ queryKey: transactionKeys.month(date), queryFn: () => fetchList(`${date.slice(0, 8)}01`, date, 1) });
}

export function transactionQuery(id: string) {
  return queryOptions({
    queryKey: transactionKeys.detail(id),
    queryFn: async () => (await apiJson<{ transaction: Transaction }>(`/api/transactions/${encodeURIComponent(id)}`)).transaction,
  });
}

export interface NewTransaction {
  paymentType: PaymentType;
  amount: number;
  note?: string;
}

export interface TransactionCorrection {
  paymentType?: PaymentType;
  amount?: number;
  note?: string | null;
}

const jsonBody = (method: string, body: unknown): RequestInit => ({ method, body: JSON.stringify(body) });

export async function recordTransaction(body: NewTransaction): Promise<Transaction> {
  return (await apiJson<{ transaction: Transaction }>('/api/transactions', jsonBody('POST', body))).transaction;
}

export async function correctTransaction(id: string, body: TransactionCorrection): Promise<void> {
  await apiJson(`/api/transactions/${encodeURIComponent(id)}`, jsonBody('PATCH', body));
}

export async function voidTransaction(id: string, reason: string): Promise<void> {
  await apiJson(`/api/transactions/${encodeURIComponent(id)}/void`, jsonBody('POST', { reason }));
}

export const afterRecordKeys: ReadonlyArray<QueryKey> = [transactionKeys.all, ['reports']];

export function afterRecord(client: QueryClient): Promise<void> {
  return invalidateKeys(client, afterRecordKeys);
}

/** After a correction or a void. */
export function afterChangeKeys(id: string): ReadonlyArray<QueryKey> {
  return [transactionKeys.detail(id), transactionKeys.all, ['reports']];
}

export function afterChange(client: QueryClient, id: string): Promise<void> {
  return invalidateKeys(client, afterChangeKeys(id));
}
