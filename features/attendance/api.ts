// Attendance: the record and today snapshot types, the cached queries, the
// two clock actions, and what a clock action leaves stale.
import { queryOptions, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { apiJson, queryString } from '../../core/http';
import { invalidateKeys } from '../../core/invalidate';
import type { AttendanceRule } from '../branches/api';
import type { ClockEvaluation } from './evaluation';
import { listQueue } from './offline-queue';
import type { ClockEventType } from './queue-entry';

export interface AttendanceRecord {
  id: string;
  employeeId: string;
  branchId: string;
  localDate: string;
  status: string;
  score: number;
  mealEligible: boolean;
  mealAllowanceAmount: number;
  clockInAt: string;
  clockInDeviceAt: string | null;
  clockInLatitude: number;
  clockInLongitude: number;
  clockInAccuracyM: number;
  clockInDistanceM: number | null;
  clockInGeofenceOk: boolean;
  clockInAccuracyOk: boolean;
  clockInHasSelfie: boolean;
  clockInFlags: string[];
  clockOutAt: string | null;
  clockOutDeviceAt: string | null;
  clockOutLatitude: number | null;
  clockOutLongitude: number | null;
  clockOutAccuracyM: number | null;
  clockOutDistanceM: number | null;
  clockOutGeofenceOk: boolean | null;
  clockOutAccuracyOk: boolean | null;
  clockOutHasSelfie: boolean;
  clockOutFlags: string[];
  createdAt: string;
  updatedAt: string;
  employeeDisplayName: string;
  branchName: string;
  needsReview: boolean;
}

export interface TodayEmployee {
  id: string;
  name: string;
  status: string;
  active: boolean;
  branchId: string | null;
  attendanceRequired?: boolean | number;
}

export interface TodayBranch {
  id?: string;
  name: string;
  timezone: string;
  rule: Pick<AttendanceRule, 'windows' | 'selfieRequired' | 'workEndTime'> | null;
}

export interface TodaySnapshot {
  record: AttendanceRecord | null;
  open: boolean;
  employee: TodayEmployee | null;
  branch: TodayBranch | null;
  evaluation: ClockEvaluation | null;
  staleOpen: { localDate: string } | null;
}

export interface ClockPreview {
  evaluation: ClockEvaluation;
  branch: TodayBranch | null;
}

export const HISTORY_LIMIT = 30;

export const attendanceKeys = {
  today: ['attendance-today'] as const,
  records: (employeeId: string) => ['attendance-records', employeeId] as const,
  queueAll: ['attendance-queue'] as const,
  queue: (organizationId: string, employeeId: string) => ['attendance-queue', organizationId, employeeId] as const,
};

export const todayQuery = () =>
  queryOptions({
    queryKey: attendanceKeys.today,
    queryFn: () => apiJson<TodaySnapshot>('/api/attendance/today'),
  });

/** The clock actions of this employee waiting on the device; local only. */
export const queueListQuery = (organizationId: string | null | undefined, employeeId: string | null | undefined) =>
  queryOptions({
    queryKey: attendanceKeys.queue(organizationId ?? '', employeeId ?? ''),
    queryFn: () => listQueue(organizationId ?? '', employeeId ?? ''),
    enabled: Boolean(organizationId && employeeId),
    // Read from the device: it must show while the network is down.
    networkMode: 'always',
  });

/** The principal's own latest days, newest first. */
export const ownHistoryQuery = (employeeId: string | null | undefined) =>
  queryOptions({
    queryKey: attendanceKeys.records(employeeId ?? ''),
    queryFn: async () =>
      (
        await apiJson<{ records: AttendanceRecord[] }>(
          `/api/attendance/records${queryString({ employeeId, limit: HISTORY_LIMIT })}`,
        )
      ).records,
    enabled: Boolean(employeeId),
  });

export interface PreviewRequest {
  branchId?: string | null;
  latitude: number;
  longitude: number;
  accuracyM: number;
}

/** The service's verdict on a clock action here and now. */
export function fetchClockPreview({ branchId, latitude, longitude, accuracyM }: PreviewRequest): Promise<ClockPreview> {
  return apiJson<ClockPreview>(
    `/api/attendance/preview${queryString([
      ['branchId', branchId],
      ['latitude', latitude],
      ['longitude', longitude],
      ['accuracyM', accuracyM],
    ])}`,
  );
}

export interface ClockAction {
  latitude: number;
  longitude: number;
  accuracyM: number;
  /** The device's clock; now when not given. */
  deviceAt?: string;
  idempotencyKey?: string;
  /** Only for an action replayed from the offline queue. */
  offline?: boolean;
  photoChecksum?: string | null;
  selfie?: Blob | null;
}

/** A fresh idempotency key (a random UUID); works outside secure contexts too. */
export function newActionKey(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  bytes[6] = (bytes[6]! & 0x0f) | 0x40;
  bytes[8] = (bytes[8]! & 0x3f) | 0x80;
  const hex = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

/** The multipart form of a clock action, its parts in the order the service reads them. */
export function clockActionForm(action: ClockAction): FormData {
  const form = new FormData();
  form.append('latitude', String(action.latitude));
  form.append('longitude', String(action.longitude));
  form.append('accuracyM', String(action.accuracyM));
  form.append('deviceAt', action.deviceAt ?? new Date().toISOString());
  if (action.idempotencyKey) form.append('idempotencyKey', action.idempotencyKey);
  if (action.offline) form.append('offline', '1');
  if (action.photoChecksum) form.append('photoChecksum', action.photoChecksum);
  if (action.selfie) form.append('selfie', action.selfie, 'selfie.jpg');
  return form;
}

const clockPaths: Record<ClockEventType, string> = {
  clock_in: '/api/attendance/clock-in',
  clock_out: '/api/attendance/clock-out',
};

export async function sendClockAction(eventType: ClockEventType, action: ClockAction): Promise<AttendanceRecord> {
  const answer = await apiJson<{ record: AttendanceRecord }>(clockPaths[eventType], {
    method: 'POST',
    body: clockActionForm(action),
  });
  return answer.record;
}

export const clockIn = (action: ClockAction) => sendClockAction('clock_in', action);
export const clockOut = (action: ClockAction) => sendClockAction('clock_out', action);

// Invalidated in this order: the queue first, so a screen never shows an action both as
// queued and as recorded.
export const clockActionReaderKeys: ReadonlyArray<QueryKey> = [
  attendanceKeys.queueAll,
  attendanceKeys.today,
  ['attendance-records'],
  ['attendance-review'],
  ['payroll-me'],
  ['payroll-periods'],
  ['payroll'],
];

/** Shows the accepted record at once, then marks everything it changes stale. */
export async function afterClockAction(client: QueryClient, eventType: ClockEventType, record: AttendanceRecord): Promise<void> {
  client.setQueryData<TodaySnapshot>(attendanceKeys.today, (snapshot) =>
    snapshot ? { ...snapshot, record, open: eventType === 'clock_in' } : snapshot,
  );
  await invalidateKeys(client, clockActionReaderKeys);
}
