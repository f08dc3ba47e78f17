// The figures the employee detail shows beside the employee: this month's
// attendance and job reports and the employee's outstanding cash advances.
// Their endpoints belong to the reports and cash advance areas.
import { queryOptions } from '@tanstack/react-query';
import { apiJson, queryString } from '../../core/http';

export interface MonthReport {
  totals: Record<string, number | undefined>;
}

export function monthReportQuery(kind: 'attendance' | 'jobs', period: string, employeeId: string) {
  const parameters = { period, employeeId };
  return queryOptions({
    queryKey: ['reports', kind, parameters] as const,
    queryFn: async () => (await apiJson<{ report: MonthReport }>(`/api/reports/${kind}${queryString(parameters)}`)).report,
  });
}

export function employeeAdvancesQuery(employeeId: string) {
  return queryOptions({
    queryKey: ['cash-advances', 'employee', employeeId] as const,
    queryFn: async () =>
      (await apiJson<{ outstandingTotal?: number }>(`/api/cash-advances${queryString({ employeeId, limit: 1 })}`)).outstandingTotal ?? 0,
  });
}
