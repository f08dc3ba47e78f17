// What the offline queue stores for one clock action, whose entries belong
// together (one person in one organization), and the order they are sent in.
import { readInstant } from '../../core/datetime';
import { t } from '../../core/catalogue/translate';

export type ClockEventType = 'clock_in' | 'clock_out';
export type QueueStatus = 'pending' | 'syncing' | 'failed';

export interface QueueEntry {
  /** Entry key and, at the same time, the idempotency key sent with the action. */
  id: string;
  organizationId: string;
  employeeId: string;
  eventType: ClockEventType;
  deviceAt: string;
  latitude: number;
  longitude: number;
  accuracyM: number;
  photo: Blob | null;
  photoChecksum: string | null;
  retryCount: number;
  lastError: string | null;
  createdAt: string;
  status: QueueStatus;
}

/** What lists hand to the screen: the entry without its photo. */
export type QueueEntryView = Omit<QueueEntry, 'photo'>;

export interface QueueScope {
  organizationId: string;
  employeeId: string;
}

/** The scope of a pair of ids, or nothing when either is blank. */
export function queueScope(organizationId: unknown, employeeId: unknown): QueueScope | null {
  if (typeof organizationId !== 'string' || typeof employeeId !== 'string') return null;
  const scope = { organizationId: organizationId.trim(), employeeId: employeeId.trim() };
  return scope.organizationId !== '' && scope.employeeId !== '' ? scope : null;
}

export function inScope(stored: unknown, scope: QueueScope): boolean {
  const fields = stored as Partial<Record<'organizationId' | 'employeeId', unknown>> | null;
  const own = queueScope(fields?.organizationId, fields?.employeeId);
  return own !== null && own.organizationId === scope.organizationId && own.employeeId === scope.employeeId;
}

const finite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);
const text = (value: unknown): value is string => typeof value === 'string';
const textOrNull = (value: unknown): value is string | null => value === null || typeof value === 'string';
// Not `instanceof Blob`: a photo read back from storage may come from another realm.
const photoOrNull = (value: unknown): value is Blob | null =>
  value === null ||
  (typeof value === 'object' &&
    typeof (value as Blob).size === 'number' &&
    typeof (value as Blob).arrayBuffer === 'function');

/** A stored object that can be sent as it is. */
export function isValidEntry(stored: unknown): stored is QueueEntry {
  const entry = stored as Record<keyof QueueEntry, unknown> | null;
  return (
    typeof entry === 'object' &&
    entry !== null &&
    text(entry.id) &&
    entry.id !== '' &&
    queueScope(entry.organizationId, entry.employeeId) !== null &&
    (entry.eventType === 'clock_in' || entry.eventType === 'clock_out') &&
    readInstant(entry.deviceAt as string) !== undefined &&
    finite(entry.latitude) &&
    finite(entry.longitude) &&
    finite(entry.accuracyM) &&
    photoOrNull(entry.photo) &&
    textOrNull(entry.photoChecksum) &&
    Number.isInteger(entry.retryCount) &&
    textOrNull(entry.lastError) &&
    text(entry.createdAt) &&
    (entry.status === 'pending' || entry.status === 'syncing' || entry.status === 'failed')
  );
}

/**
 * The view of a stored object. One that is no valid entry is shown as failed
 * with a fixed message, so the user can see it and throw it away; it is never
 * sent.
 */
export function entryView(stored: unknown): QueueEntryView | null {
  const raw = stored as Partial<Record<keyof QueueEntry, unknown>> | null;
  if (typeof raw !== 'object' || raw === null || !text(raw.id)) return null;
  if (isValidEntry(raw)) {
    const { photo: _photo, ...view } = raw;
    return view;
  }
  return {
    id: raw.id,
    organizationId: text(raw.organizationId) ? raw.organizationId : '',
    employeeId: text(raw.employeeId) ? raw.employeeId : '',
    // An unknown action sorts last and stands for no clock-in.
    eventType: raw.eventType === 'clock_in' ? 'clock_in' : 'clock_out',
    deviceAt: text(raw.deviceAt) ? raw.deviceAt : '',
    latitude: finite(raw.latitude) ? raw.latitude : Number.NaN,
    longitude: finite(raw.longitude) ? raw.longitude : Number.NaN,
    accuracyM: finite(raw.accuracyM) ? raw.accuracyM : Number.NaN,
    photoChecksum: text(raw.photoChecksum) ? raw.photoChecksum : null,
    retryCount: Number.isInteger(raw.retryCount) ? (raw.retryCount as number) : 0,
    lastError: t('attendance.queue.sendFailed'),
    createdAt: text(raw.createdAt) ? raw.createdAt : '',
    status: 'failed',
  };
}

/** Clock-ins before clock-outs; within each, oldest first by the ISO text of `createdAt`. */
export function compareQueueOrder(a: QueueEntryView, b: QueueEntryView): number {
  if (a.eventType !== b.eventType) return a.eventType === 'clock_in' ? -1 : 1;
  if (a.createdAt === b.createdAt) return 0;
  return a.createdAt < b.createdAt ? -1 : 1;
}
