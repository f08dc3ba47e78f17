// Payroll periods and lines: records, query keys, reads, changes and what each
// change makes stale.
import { queryOptions, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { apiJson } from '../../core/http';
import { invalidateKeys } from '../../core/invalidate';
import { payrollRefreshKeys } from '../../core/payroll-refresh';

export type CompensationType = 'fixed' | 'percentage' | 'hybrid';
export type PeriodStatus = 'draft' | 'calculated' | 'approved' | 'locked' | 'unlocking' | 'paid' | 'cancelled';

export interface PayDay {
  localDate: string;
  attendanceStatus: string | null;
  amount: number;
  autoAmount: number;
  custom: boolean;
  note: string | null;
}

export interface LineJob {
  jobId: string;
  description: string;
  localDate: string;
  employeeShareAmount: number;
}

export interface LineAttendance {
  attendanceRecordId: string;
  localDate: string;
  status: string;
  mealEligible: boolean;
  mealAllowanceAmount: number;
}

export interface LineKasbon {
  cashAdvanceId: string;
  amount: number;
  ledgerId: string | null;
}

export interface PayrollLine {
  id: string;
  employeeId: string;
  employeeDisplayName: string;
  compensationType: CompensationType | (string & {});
  baseSalary: number;
  fixedSalary: number;
  paidAttendanceDays: number;
  halfAttendanceDays: number;
  customDays: number;
  /** Only on a line fetched in full. */
  days?: PayDay[];
  jobCount: number;
  jobEmployeeShare: number;
  jobCompanyShare: number;
  transactionBonus: number;
  transactionBonusNote: string | null;
  bonus: number;
  bonusSource: string;
  bonusNote: string | null;
  bonusPresentDays: number | null;
  bonusAbsentDays: number | null;
  mealAllowance: number;
  mealEligibleDays: number;
  mealAllowanceRate: number;
  gross: number;
  kasbonDeduction: number;
  otherDeduction: number;
  attendanceDeduction: number;
  net: number;
  jobs?: LineJob[];
  attendance?: LineAttendance[];
  kasbon?: LineKasbon[];
}

export interface PayrollPeriod {
  id: string;
  year: number;
  month: number;
  period: string;
  from: string;
  to: string;
  status: PeriodStatus | (string & {});
  paidAt: string | null;
  payrolls?: PayrollLine[];
}

export const payrollKeys = {
  periods: ['payroll-periods'] as const,
  me: ['payroll-me'] as const,
  all: ['payroll'] as const,
  period: (id: string) => ['payroll', id] as const,
  line: (id: string, employeeId: string) => ['payroll', id, 'employee', employeeId] as const,
};

const path = (id: string) => `/api/payroll/periods/${encodeURIComponent(id)}`;

export const periodsQuery = queryOptions({
  queryKey: payrollKeys.periods,
  queryFn: async () => (await apiJson<{ periods: PayrollPeriod[] }>('/api/payroll/periods')).periods,
});

export const ownPayQuery = queryOptions({
  queryKey: payrollKeys.me,
  queryFn: async () => (await apiJson<{ periods: PayrollPeriod[] }>('/api/payroll/me')).periods,
});

export function periodQuery(id: string) {
  return queryOptions({
    queryKey: payrollKeys.period(id),
    queryFn: async () => (await apiJson<{ period: PayrollPeriod }>(`${path(id)}?include=items`)).period,
  });
}

export function lineQuery(id: string, employeeId: string) {
  return queryOptions({
    queryKey: payrollKeys.line(id, employeeId),
    queryFn: async () =>
      (await apiJson<{ payroll: PayrollLine }>(`${path(id)}/employees/${encodeURIComponent(employeeId)}`)).payroll,
  });
}

const jsonBody = (method: string, body: unknown): RequestInit => ({ method, body: JSON.stringify(body) });

export async function markPaid(id: string): Promise<void> {
  await apiJson(`${path(id)}/paid`, jsonBody('POST', {}));
}

export async function cancelPeriod(id: string): Promise<void> {
  await apiJson(`${path(id)}/cancel`, jsonBody('POST', {}));
}

export async function setDayPay(body: { employeeId: string; localDate: string; amount: number; note: string | null }): Promise<void> {
  await apiJson('/api/payroll/days', jsonBody('PUT', body));
}

export async function clearDayPay(body: { employeeId: string; localDate: string }): Promise<void> {
  await apiJson('/api/payroll/days', jsonBody('DELETE', body));
}

export type MonthlyExtra = 'bonus' | 'transaction-bonus';

export async function setMonthlyExtra(id: string, kind: MonthlyExtra, employeeId: string, amount: number, note: string | null): Promise<void> {
  await apiJson(`${path(id)}/${kind}/${encodeURIComponent(employeeId)}`, jsonBody('PUT', { amount, note }));
}

export async function removeMonthlyExtra(id: string, kind: MonthlyExtra, employeeId: string): Promise<void> {
  await apiJson(`${path(id)}/${kind}/${encodeURIComponent(employeeId)}`, { method: 'DELETE' });
}

/** After mark paid, cancel, or a day or bonus change: balances move when deductions are booked. */
export function afterPeriodChangeKeys(id: string): ReadonlyArray<QueryKey> {
  return [payrollKeys.period(id), ...payrollRefreshKeys, ['cash-advances']];
}

export function afterPeriodChange(client: QueryClient, id: string): Promise<void> {
  return invalidateKeys(client, afterPeriodChangeKeys(id));
}
