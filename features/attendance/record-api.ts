// One attendance record with its corrections, the review and today lists, the
// selfies, and the two review actions with what each leaves stale.
import { queryOptions, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { apiDownload, apiJson, queryString } from '../../core/http';
import { invalidateKeys } from '../../core/invalidate';
import { payrollRefreshKeys } from '../../core/payroll-refresh';
import { attendanceKeys, type AttendanceRecord } from './api';

export interface Adjustment {
  id: string;
  previous: AttendanceRecord;
  next: AttendanceRecord;
  actorDisplayName: string | null;
  actorUserId: string;
  createdAt: string;
  reason: string;
}

export interface RecordDetail {
  record: AttendanceRecord;
  adjustments: Adjustment[];
  /** The branch's zone; may be empty. */
  timezone: string;
}

export interface RecordCounts {
  total: number;
  present: number;
  late: number;
  halfDay: number;
}

export interface RecordList {
  records: AttendanceRecord[];
  counts: RecordCounts;
}

/** Only the fields that changed; `clockOutAt` null removes the clock-out. */
export interface CorrectionRequest {
  reason: string;
  status?: string;
  score?: number;
  mealEligible?: boolean;
  clockInAt?: string;
  clockOutAt?: string | null;
  markGpsValid?: true;
}

export type SelfieKind = 'clock_in' | 'clock_out';

export const REVIEW_LIMIT = 200;
export const TODAY_LIMIT = 200;

export const recordKeys = {
  detail: (id: string) => ['attendance-records', id] as const,
  review: ['attendance-review'] as const,
  reviewCount: ['attendance-review', 'count'] as const,
  today: (date: string) => ['attendance-records', 'today', date] as const,
};

export interface RecordFilter {
  from?: string;
  to?: string;
  employeeId?: string;
  branchId?: string;
  status?: string;
  needsReview?: boolean;
  limit?: number;
}

/** The record list; the query holds its parameters in this order, empty ones left out. */
export function fetchRecordList(filter: RecordFilter): Promise<RecordList> {
  return apiJson<RecordList>(
    `/api/attendance/records${queryString([
      ['from', filter.from],
      ['to', filter.to],
      ['employeeId', filter.employeeId],
      ['branchId', filter.branchId],
      ['status', filter.status],
      ['needsReview', filter.needsReview ? 1 : undefined],
      ['limit', filter.limit],
    ])}`,
  );
}

const recordPath = (id: string) => `/api/attendance/records/${encodeURIComponent(id)}`;

export const recordDetailQuery = (id: string) =>
  queryOptions({
    queryKey: recordKeys.detail(id),
    queryFn: () => apiJson<RecordDetail>(recordPath(id)),
  });

export const reviewListQuery = () =>
  queryOptions({
    queryKey: recordKeys.review,
    queryFn: () => fetchRecordList({ needsReview: true, limit: REVIEW_LIMIT }),
  });

/** Only `counts.total` is read. */
export const reviewCountQuery = () =>
  queryOptions({
    queryKey: recordKeys.reviewCount,
    queryFn: () => fetchRecordList({ needsReview: true, limit: 1 }),
  });

/**
 * Every record of one day, not a page: when the day holds more than the
 * first request brought, a second asks for all of them, so lists and tallies
 * built on it miss nobody.
 */
export async function fetchWholeDay(date: string): Promise<RecordList> {
  const first = await fetchRecordList({ from: date, to: date, limit: TODAY_LIMIT });
  const total = first.counts?.total ?? 0;
  if (total <= first.records.length) return first;
  return fetchRecordList({ from: date, to: date, limit: total });
}

export const todayRecordsQuery = (date: string) =>
  queryOptions({
    queryKey: recordKeys.today(date),
    queryFn: () => fetchWholeDay(date),
    enabled: Boolean(date),
  });

export async function fetchSelfie(id: string, kind: SelfieKind): Promise<Blob> {
  return (await apiDownload(`${recordPath(id)}/selfie${queryString({ kind })}`, 'image/*')).blob;
}

export async function markReviewed(id: string): Promise<void> {
  await apiJson<void>(`${recordPath(id)}/reviewed`, { method: 'POST', body: JSON.stringify({}) });
}

export async function correctRecord(id: string, body: CorrectionRequest): Promise<void> {
  await apiJson<void>(`${recordPath(id)}/corrections`, { method: 'POST', body: JSON.stringify(body) });
}

export const afterMarkReviewedKeys = (id: string): ReadonlyArray<QueryKey> => [
  recordKeys.detail(id),
  ['attendance-records'],
  recordKeys.review,
];

export function afterMarkReviewed(client: QueryClient, id: string): Promise<void> {
  return invalidateKeys(client, afterMarkReviewedKeys(id));
}

export const afterCorrectionKeys = (id: string): ReadonlyArray<QueryKey> => [
  recordKeys.detail(id),
  ['attendance-records'],
  recordKeys.review,
  attendanceKeys.today,
  // A correction moves pay but not the reports' figures.
  ...payrollRefreshKeys.filter((key) => key[0] !== 'reports'),
];

export function afterCorrection(client: QueryClient, id: string): Promise<void> {
  return invalidateKeys(client, afterCorrectionKeys(id));
}
