// Cash advances: records, query keys, reads, changes and what each change
// makes stale.
import { queryOptions, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { apiJson, queryString } from '../../core/http';
import { invalidateKeys } from '../../core/invalidate';
import { payrollRefreshKeys } from '../../core/payroll-refresh';

export type AdvanceStatus = 'requested' | 'approved' | 'disbursed' | 'partially_paid' | 'paid' | 'rejected' | 'cancelled';
export type LedgerType = 'advance_disbursement' | 'manual_payment' | 'payroll_deduction' | 'adjustment' | 'reversal';

export interface LedgerEntry {
  id: string;
  type: LedgerType | (string & {});
  amount: number;
  note: string | null;
  createdAt: string;
}

export interface Advance {
  id: string;
  employeeId: string;
  employeeDisplayName: string;
  /** One of the statuses above; another value is shown as it comes. */
  status: AdvanceStatus | (string & {});
  requestedAmount: number;
  remainingAmount: number;
  reason: string;
  localDate: string;
  createdAt: string;
  branchName: string;
  rejectionReason: string | null;
  cancellationReason: string | null;
  /** In the detail only, in booking order. */
  ledger?: LedgerEntry[];
}

export interface AdvanceCounts {
  pending: number;
  disbursed: number;
  partially_paid: number;
  [status: string]: number;
}

export interface AdvanceList {
  advances: Advance[];
  counts: AdvanceCounts;
  /** Balances still owed over the whole filter, whatever the limit. */
  outstandingTotal: number;
}

export const LIST_LIMIT = 200;

export const advanceKeys = {
  all: ['cash-advances'] as const,
  list: () => ['cash-advances'] as const,
  pending: () => ['cash-advances', 'pending'] as const,
  detail: (id: string) => ['cash-advances', id] as const,
  outstanding: (employeeId: string) => ['cash-advances', 'outstanding', employeeId] as const,
};

function fetchList(params: Record<string, string | number>): Promise<AdvanceList> {
  return apiJson<AdvanceList>(`/api/cash-advances${queryString(params)}`);
}

export function advanceListQuery() {
  return queryOptions({ queryKey: advanceKeys.list(), queryFn: () => fetchList({ limit: LIST_LIMIT }) });
}

/** Only `counts` is read (home screen). */
export function pendingAdvancesQuery() {
  return queryOptions({ queryKey: advanceKeys.pending(), queryFn: () => fetchList({ limit: 1 }) });
}

/** The employee's whole debt; only `outstandingTotal` is read. */
export function outstandingQuery(employeeId: string) {
  return queryOptions({
    queryKey: advanceKeys.outstanding(employeeId),
    queryFn: async () => (await fetchList({ employeeId, limit: 1 })).outstandingTotal,
  });
}

export function advanceQuery(id: string) {
  return queryOptions({
    queryKey: advanceKeys.detail(id),
    queryFn: async () => (await apiJson<{ advance: Advance }>(`/api/cash-advances/${encodeURIComponent(id)}`)).advance,
  });
}

/** An advance with this id from the cached lists, shown until the real record arrives. */
export function cachedAdvance(client: QueryClient, id: string): Advance | undefined {
  for (const [, data] of client.getQueriesData<unknown>({ queryKey: advanceKeys.all })) {
    const advances = (data as Partial<AdvanceList> | undefined)?.advances;
    const found = Array.isArray(advances) ? advances.find((a) => a.id === id) : undefined;
    if (found) return found;
  }
  return undefined;
}

export interface NewAdvance {
  amount: number;
  reason: string;
  employeeId?: string;
}

export interface Repayment {
  amount: number;
  note?: string;
}

const post = (body: unknown): RequestInit => ({ method: 'POST', body: JSON.stringify(body) });
const advancePath = (id: string, step: string) => `/api/cash-advances/${encodeURIComponent(id)}/${step}`;

export async function requestAdvance(body: NewAdvance): Promise<Advance> {
  return (await apiJson<{ advance: Advance }>('/api/cash-advances', post(body))).advance;
}

export async function approveAdvance(id: string): Promise<void> {
  await apiJson(advancePath(id, 'approve'), post({}));
}

export async function rejectAdvance(id: string, reason: string): Promise<void> {
  await apiJson(advancePath(id, 'reject'), post({ reason }));
}

export async function cancelAdvance(id: string, reason: string): Promise<void> {
  await apiJson(advancePath(id, 'cancel'), post({ reason }));
}

export async function disburseAdvance(id: string): Promise<void> {
  await apiJson(advancePath(id, 'disburse'), post({}));
}

export async function repayAdvance(id: string, body: Repayment): Promise<void> {
  await apiJson(advancePath(id, 'payments'), post(body));
}

export async function repayEmployee(employeeId: string, body: Repayment): Promise<void> {
  await apiJson(`/api/cash-advances/employees/${encodeURIComponent(employeeId)}/payments`, post(body));
}

/** After a decision, a pay-out or a repayment: balances feed payroll. */
export function afterStepKeys(id: string): ReadonlyArray<QueryKey> {
  return [advanceKeys.detail(id), advanceKeys.all, ...payrollRefreshKeys];
}

export function afterStep(client: QueryClient, id: string): Promise<void> {
  return invalidateKeys(client, afterStepKeys(id));
}

export function afterRequest(client: QueryClient): Promise<void> {
  return invalidateKeys(client, [advanceKeys.all]);
}
