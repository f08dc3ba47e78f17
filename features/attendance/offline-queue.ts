// Clock actions that could not reach the service wait here, on the device,
// until they are sent or the user throws them away. Everything works within
// one scope (an organization and one of its employees); entries of other
// scopes stay untouched.
import { t } from '../../core/catalogue/translate';
import { inQueueTransaction, openQueueDatabase, OfflineQueueError, readAllStored } from './offline-queue-db';
import {
  compareQueueOrder,
  entryView,
  inScope,
  queueScope,
  type ClockEventType,
  type QueueEntry,
  type QueueEntryView,
  type QueueScope,
} from './queue-entry';
import { replayScope, type QueueSender } from './queue-replay';

export { OfflineQueueError } from './offline-queue-db';
export { isNetworkFailure } from './network-failure';
export { assertSession, SessionMovedError } from './queue-session';
export type { QueuedClockAction, QueueSender } from './queue-replay';
export type { ClockEventType, QueueEntry, QueueEntryView, QueueStatus } from './queue-entry';

export const MAX_ENTRIES_PER_SCOPE = 10;

/** The entries of one scope in the order they are sent; empty for a blank scope or an unreadable store. */
export async function listQueue(organizationId: string, employeeId: string): Promise<QueueEntryView[]> {
  const scope = queueScope(organizationId, employeeId);
  if (!scope) return [];
  return (await readAllStored())
    .filter((stored) => inScope(stored, scope))
    .map((stored) => entryView(stored))
    .filter((view) => view !== null)
    .sort(compareQueueOrder);
}

export type NewQueueEntry = Omit<QueueEntry, 'retryCount' | 'lastError' | 'createdAt' | 'status'> &
  Partial<Pick<QueueEntry, 'retryCount' | 'lastError' | 'createdAt' | 'status'>>;

export interface EnqueueOptions {
  /**
   * An entry the new action takes the place of (a retry of an earlier day's
   * action under a new key). It is deleted in the same transaction that
   * stores the new entry, so it survives every failure before that.
   */
  replaces?: string;
}

function sameOwner(stored: unknown, entry: NewQueueEntry, scope: QueueScope | null): boolean {
  const fields = stored as Partial<Record<'organizationId' | 'employeeId' | 'eventType', unknown>> | null;
  if (fields?.eventType !== entry.eventType) return false;
  if (scope) return inScope(stored, scope);
  return fields.organizationId === entry.organizationId && fields.employeeId === entry.employeeId;
}

/** Stores a clock action; the id of the entry that now stands for it. */
export async function enqueue(entry: NewQueueEntry, { replaces }: EnqueueOptions = {}): Promise<string> {
  await openQueueDatabase();
  const scope = queueScope(entry.organizationId, entry.employeeId);
  const others = (await readAllStored()).filter(
    (stored) => replaces === undefined || (stored as { id?: unknown } | null)?.id !== replaces,
  );

  // One live entry per action type: one already waiting or being sent stands
  // for this action too, and the new data is dropped.
  const found = entryView(others.find((stored) => sameOwner(stored, entry, scope)));
  if (found && found.status !== 'failed') return found.id;

  const count = scope ? others.filter((stored) => inScope(stored, scope)).length : others.length;
  if (!found && count >= MAX_ENTRIES_PER_SCOPE) throw new OfflineQueueError('full', t('attendance.queue.full'));

  const stored: QueueEntry = {
    ...entry,
    retryCount: entry.retryCount ?? 0,
    lastError: entry.lastError ?? null,
    createdAt: found?.createdAt || entry.createdAt || new Date().toISOString(),
    status: entry.status ?? 'pending',
  };
  await inQueueTransaction('readwrite', async (store) => {
    // A failed entry of the same action gives its place in the order to the new one.
    if (found && found.id !== stored.id) await store.delete(found.id);
    if (replaces !== undefined && replaces !== stored.id) await store.delete(replaces);
    await store.put(stored);
  });
  return stored.id;
}

/** Removes an entry; no error when it is gone already. */
export async function discard(id: string): Promise<void> {
  await inQueueTransaction('readwrite', (store) => store.delete(id));
}

export type RetryValues = Pick<QueueEntry, 'latitude' | 'longitude' | 'accuracyM' | 'photo' | 'photoChecksum' | 'deviceAt'>;

/** Gives an entry a new reading and photo and makes it wait again from scratch; nothing when it is gone. */
export async function refreshForRetry(id: string, values: RetryValues): Promise<void> {
  await inQueueTransaction('readwrite', async (store) => {
    const stored = (await store.get(id)) as QueueEntry | undefined;
    if (stored === undefined) return;
    await store.put({ ...stored, ...values, status: 'pending', retryCount: 0, lastError: null });
  });
}

/** A clock-out waits in the queue while a clock-in of the same person is there, in any state. */
export function mustQueueClockOut(action: ClockEventType, views: readonly QueueEntryView[]): boolean {
  return action === 'clock_out' && views.some((view) => view.eventType === 'clock_in');
}

/** Lowercase hexadecimal SHA-256 of the photo's bytes. */
export async function photoChecksum(photo: Blob | ArrayBuffer | Uint8Array): Promise<string> {
  const bytes = typeof (photo as Blob).arrayBuffer === 'function' ? await (photo as Blob).arrayBuffer() : photo;
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes as BufferSource));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Replays run one after another, so two of them (an `online` event and a
// clock-out, say) never send the same entry twice.
let replayChain: Promise<unknown> = Promise.resolve();

/** Sends the scope's waiting entries; the number whose sending was attempted. */
export function replayQueue(organizationId: string, employeeId: string, sender: QueueSender): Promise<number> {
  const run = replayChain.then(() => replayScope(organizationId, employeeId, sender));
  replayChain = run.catch(() => undefined);
  return run;
}
