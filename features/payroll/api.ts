// Pay settings and the attendance bonus: records, query keys, reads, changes
// and what each change makes stale.
import { queryOptions, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { apiJson } from '../../core/http';
import { invalidateKeys } from '../../core/invalidate';
import { payrollRefreshKeys } from '../../core/payroll-refresh';

export const BONUS_STATUSES = ['present', 'late', 'half_day', 'absent', 'leave', 'sick', 'permission', 'holiday'] as const;
export type BonusStatus = (typeof BONUS_STATUSES)[number];

export interface BonusRule {
  enabled: boolean;
  amount: number;
  minPresentDays: number;
  absentLimit: number;
  presentStatuses: BonusStatus[];
  absentStatuses: BonusStatus[];
}

export interface EmployeeBonus {
  employeeId: string;
  displayName: string;
  /** Null follows the rule's amount; 0 takes no bonus. */
  amount: number | null;
}

export interface BonusSettings {
  rule: BonusRule;
  employees: EmployeeBonus[];
}

export const bonusKeys = { all: ['payroll-bonus'] as const };

export const bonusQuery = queryOptions({
  queryKey: bonusKeys.all,
  queryFn: () => apiJson<BonusSettings>('/api/payroll/bonus'),
});

const put = (body: unknown): RequestInit => ({ method: 'PUT', body: JSON.stringify(body) });

export async function saveBonusRule(rule: BonusRule): Promise<void> {
  await apiJson('/api/payroll/bonus/rule', put(rule));
}

export async function saveEmployeeBonus(employeeId: string, amount: number | null): Promise<void> {
  await apiJson(`/api/payroll/bonus/employees/${encodeURIComponent(employeeId)}`, put({ amount }));
}

export const afterBonusChangeKeys: ReadonlyArray<QueryKey> = [bonusKeys.all, ...payrollRefreshKeys];

export function afterBonusChange(client: QueryClient): Promise<void> {
  return invalidateKeys(client, afterBonusChangeKeys);
}
