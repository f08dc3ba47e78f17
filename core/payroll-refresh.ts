// Pay moves with attendance, jobs, cash advances, employees and branch rules:
// after any change that can move it, the pay and report reads go stale.
import type { QueryClient, QueryKey } from '@tanstack/react-query';
import { invalidateKeys } from './invalidate';

export const payrollRefreshKeys: ReadonlyArray<QueryKey> = [['payroll-periods'], ['payroll-me'], ['payroll'], ['reports']];

/** Marks pay and reports stale; clock actions and attendance corrections leave the reports alone (`reports: false`). */
export function refreshPayroll(client: QueryClient, { reports = true }: { reports?: boolean } = {}): Promise<void> {
  return invalidateKeys(client, reports ? payrollRefreshKeys : payrollRefreshKeys.filter((key) => key[0] !== 'reports'));
}
