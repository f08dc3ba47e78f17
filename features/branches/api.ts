// Branches with their attendance rules: records, query keys, reads, changes
// and what each change makes stale.
import { queryOptions, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { apiJson, queryString } from '../../core/http';
import { invalidateKeys } from '../../core/invalidate';
import { payrollRefreshKeys } from '../../core/payroll-refresh';
import { reloadPrincipal, type LoaderRunner } from '../../core/session/reload-principal';
import type { ClockEvaluation } from '../attendance/evaluation';

export type WindowStatus = 'present' | 'late' | 'half_day';

export interface WorkingWindow {
  /** HH:MM, 24-hour; a window does not pass midnight. */
  start: string;
  end: string;
  status: WindowStatus;
  score: number;
  mealEligible: boolean;
}

export interface AttendanceRule {
  /** 0 = Sunday … 6 = Saturday. */
  workingDays: number[];
  windows: WorkingWindow[];
  mealAllowanceAmount: number;
  selfieRequired: boolean;
  workEndTime: string | null;
  clockOutRequired: boolean;
}

export interface Branch {
  id: string;
  name: string;
  code: string | null;
  address: string | null;
  phone: string | null;
  timezone: string;
  latitude: number | null;
  longitude: number | null;
  geofenceRadiusM: number;
  maxGpsAccuracyM: number;
  isActive: boolean;
  rule: AttendanceRule | null;
}

/** The branch fields an update sends. */
export interface BranchBody {
  name: string;
  code: string | null;
  address: string | null;
  phone: string | null;
  timezone: string;
  latitude: number | null;
  longitude: number | null;
  geofenceRadiusM: number;
  maxGpsAccuracyM: number;
}

export type RuleBody = Omit<AttendanceRule, 'clockOutRequired'> & { clockOutRequired: true };

export interface NewBranch {
  name: string;
  timezone: string;
}

export const branchKeys = {
  all: ['branches'] as const,
  detail: (id: string) => ['branches', id] as const,
  preview: (id: string) => ['attendance-preview', id] as const,
};

export const branchListQuery = queryOptions({
  queryKey: branchKeys.all,
  queryFn: async () => (await apiJson<{ branches: Branch[] }>('/api/branches')).branches,
});

export function branchQuery(id: string) {
  return queryOptions({
    queryKey: branchKeys.detail(id),
    queryFn: async () => (await apiJson<{ branch: Branch | null }>(`/api/branches/${encodeURIComponent(id)}`)).branch,
  });
}

/** What a clock-in at the branch would get now, by its saved rule (no position sent). */
export function rulePreviewQuery(id: string) {
  return queryOptions({
    queryKey: branchKeys.preview(id),
    queryFn: async () =>
      (await apiJson<{ evaluation: ClockEvaluation }>(`/api/attendance/preview${queryString({ branchId: id })}`)).evaluation,
  });
}

const jsonBody = (method: string, body: unknown): RequestInit => ({ method, body: JSON.stringify(body) });

export async function createBranch(branch: NewBranch): Promise<void> {
  await apiJson('/api/branches', jsonBody('POST', branch));
}

export async function updateBranch(id: string, body: BranchBody): Promise<void> {
  await apiJson(`/api/branches/${encodeURIComponent(id)}`, jsonBody('PATCH', body));
}

export async function setBranchActive(id: string, isActive: boolean): Promise<void> {
  await apiJson(`/api/branches/${encodeURIComponent(id)}`, jsonBody('PATCH', { isActive }));
}

export async function saveAttendanceRule(id: string, body: RuleBody): Promise<void> {
  await apiJson(`/api/branches/${encodeURIComponent(id)}/attendance-rule`, jsonBody('PUT', body));
}

export async function renameOrganization(name: string): Promise<void> {
  await apiJson('/api/organizations/current', jsonBody('PATCH', { name }));
}

// The employee form offers the branches, and the frames name the principal's
// branch from the current organization: both go stale with a new branch.
export const afterBranchCreateKeys: ReadonlyArray<QueryKey> = [['branches'], ['employees'], ['organization-current']];

export function afterBranchCreate(client: QueryClient): Promise<void> {
  return invalidateKeys(client, afterBranchCreateKeys);
}

/** After a branch update, an archive or restore, or a rule save: the rule moves verdicts and pay. */
export function afterBranchChangeKeys(id: string): ReadonlyArray<QueryKey> {
  return [
    branchKeys.all,
    branchKeys.detail(id),
    ['employees'],
    ['attendance-today'],
    ['attendance-preview'],
    ['organization-current'],
    ...payrollRefreshKeys,
  ];
}

export function afterBranchChange(client: QueryClient, id: string): Promise<void> {
  return invalidateKeys(client, afterBranchChangeKeys(id));
}

/** The name lives in `me` (and the current organization): both load again, and the loaders rerun. */
export async function afterOrganizationRename(client: QueryClient, router: LoaderRunner): Promise<void> {
  await client.invalidateQueries({ queryKey: ['organization-current'] });
  await reloadPrincipal(client, router);
}
