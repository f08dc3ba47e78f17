// Jobs: records, query keys, reads, changes and what each change makes stale.
import { queryOptions, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { apiDownload, apiJson, queryString } from '../../core/http';
import { invalidateKeys } from '../../core/invalidate';
import { payrollRefreshKeys } from '../../core/payroll-refresh';

export type JobStatus = 'draft' | 'in_progress' | 'accepted' | 'completed' | 'cancelled' | 'rejected';
export type CompensationType = 'fixed' | 'percentage' | 'hybrid';

export interface JobAssignment {
  id: string;
  employeeId: string;
  employeeDisplayName: string;
  allocationPercent: number;
  allocatedAmount: number;
  compensationType: CompensationType | (string & {});
  companySharePercent: number;
  employeeShareAmount: number;
  shareRateName: string | null;
}

export interface Job {
  id: string;
  description: string;
  grossLaborAmount: number;
  employeeShareAmount: number;
  companyShareAmount: number;
  /** One of JobStatus; other values are shown as they come. */
  status: JobStatus | (string & {});
  localDate: string;
  createdAt: string;
  updatedAt: string;
  receiptNumber: string | null;
  receiptDate: string | null;
  receiptHasPhoto: boolean;
  branchName: string;
  cancellationReason: string | null;
  rejectionReason: string | null;
  assignments: JobAssignment[];
}

export interface JobList {
  jobs: Job[];
  /** Jobs of the whole filter, whatever the limit. */
  total: number;
  /** The organization's current date. */
  today: string;
}

export interface JobSettings {
  autoAcceptOwn: boolean;
}

/** The list screen's filters; `all` sends no status. */
export type JobFilter = 'all' | 'in_progress' | 'accepted' | 'completed';

export const LIST_LIMIT = 50;
const TODAY_LIMIT = 5;

export const jobKeys = {
  all: ['jobs'] as const,
  list: (filter: JobFilter) => ['jobs', filter] as const,
  today: (date: string) => ['jobs', 'today', date] as const,
  detail: (id: string) => ['jobs', id] as const,
  receipt: (id: string, updatedAt: string) => ['jobs', id, 'receipt', updatedAt] as const,
  settings: ['jobs-settings'] as const,
};

const jobPath = (id: string) => `/api/jobs/${encodeURIComponent(id)}`;

async function fetchList(params: ReadonlyArray<readonly [string, string | number | undefined]>): Promise<JobList> {
  const answer = await apiJson<Partial<Omit<JobList, 'total'>> & { counts?: { total?: number } }>(`/api/jobs${queryString(params)}`);
  const jobs = answer.jobs ?? [];
  return { jobs, total: answer.counts?.total ?? jobs.length, today: answer.today ?? '' };
}

export function jobListQuery(filter: JobFilter) {
  return queryOptions({
    queryKey: jobKeys.list(filter),
    queryFn: () => fetchList([['limit', LIST_LIMIT], ['status', filter === 'all' ? undefined : filter]]),
  });
}

/** The day's latest jobs (home screen). */
export function todayJobsQuery(date: string) {
  return queryOptions({
    queryKey: jobKeys.today(date),
    queryFn: () => fetchList([['from', date], ['to', date], ['limit', TODAY_LIMIT]]),
  });
}

export function jobQuery(id: string) {
  return queryOptions({
    queryKey: jobKeys.detail(id),
    queryFn: async () => (await apiJson<{ job: Job }>(jobPath(id))).job,
  });
}

/** The receipt photo of one version of the job; a new version fetches a new photo. */
export function receiptQuery(id: string, updatedAt: string) {
  return queryOptions({
    queryKey: jobKeys.receipt(id, updatedAt),
    queryFn: async () => (await apiDownload(`${jobPath(id)}/receipt`, 'image/*')).blob,
    staleTime: Infinity,
    retry: false,
  });
}

export function jobSettingsQuery() {
  return queryOptions({
    queryKey: jobKeys.settings,
    queryFn: async () => (await apiJson<{ settings: JobSettings }>('/api/jobs/settings')).settings,
  });
}

export interface NewAssignment {
  employeeId: string;
  allocationPercent: number;
  shareRateId?: string;
}

export interface NewJob {
  description: string;
  grossLaborAmount: number;
  receiptNumber?: string;
  receiptDate?: string;
  branchId?: string;
  assignments?: NewAssignment[];
}

export interface JobEdit {
  updatedAt: string;
  description?: string;
  receiptNumber?: string | null;
  receiptDate?: string | null;
  grossLaborAmount?: number;
}

const jsonBody = (method: string, body?: unknown): RequestInit =>
  body === undefined ? { method } : { method, body: JSON.stringify(body) };

export async function recordJob(body: NewJob): Promise<Job> {
  return (await apiJson<{ job: Job }>('/api/jobs', jsonBody('POST', body))).job;
}

export async function editJob(id: string, body: JobEdit): Promise<Job> {
  return (await apiJson<{ job: Job }>(jobPath(id), jsonBody('PATCH', body))).job;
}

export async function acceptJob(id: string): Promise<void> {
  await apiJson(`${jobPath(id)}/accept`, jsonBody('POST'));
}

export async function rejectJob(id: string, reason: string): Promise<void> {
  await apiJson(`${jobPath(id)}/reject`, jsonBody('POST', { reason }));
}

export async function completeJob(id: string): Promise<void> {
  await apiJson(`${jobPath(id)}/complete`, jsonBody('POST'));
}

export async function cancelJob(id: string, reason: string): Promise<void> {
  await apiJson(`${jobPath(id)}/cancel`, jsonBody('POST', { reason }));
}

export async function uploadReceipt(id: string, photo: Blob): Promise<void> {
  const form = new FormData();
  form.append('selfie', photo, 'receipt.jpg');
  await apiJson(`${jobPath(id)}/receipt`, { method: 'POST', body: form });
}

export async function changeJobSettings(settings: JobSettings): Promise<void> {
  await apiJson('/api/jobs/settings', jsonBody('PATCH', settings));
}

/** After any change of one job: the job, every list, then the payroll refresh. */
export function afterJobChangeKeys(id: string): ReadonlyArray<QueryKey> {
  return [jobKeys.detail(id), jobKeys.all, ...payrollRefreshKeys];
}

export function afterJobChange(client: QueryClient, id: string): Promise<void> {
  return invalidateKeys(client, afterJobChangeKeys(id));
}

export const afterRecordKeys: ReadonlyArray<QueryKey> = [jobKeys.all, ...payrollRefreshKeys];

export function afterRecord(client: QueryClient): Promise<void> {
  return invalidateKeys(client, afterRecordKeys);
}

export function afterSettingsChange(client: QueryClient): Promise<void> {
  return invalidateKeys(client, [jobKeys.settings]);
}
