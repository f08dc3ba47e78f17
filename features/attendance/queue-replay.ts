// Sending one person's queued clock actions, in order, each under its own
// idempotency key and device time, flagged as sent late.
import { ApiError } from '../../core/http';
import { sessionGeneration } from '../../core/session-reset';
import { t } from '../../core/catalogue/translate';
import { hasPersistentDatabase, inQueueTransaction, readAllStored } from './offline-queue-db';
import { serviceHoldsAction, type ConflictSnapshot } from './queue-conflict';
import { compareQueueOrder, entryView, inScope, isValidEntry, queueScope, type ClockEventType, type QueueEntry } from './queue-entry';
import { isNetworkFailure } from './network-failure';
import { sessionMoved } from './queue-session';

/** The form fields of a clock action sent from the queue. */
export interface QueuedClockAction {
  latitude: number;
  longitude: number;
  accuracyM: number;
  deviceAt: string;
  idempotencyKey: string;
  offline: true;
  photoChecksum: string | null;
  /** Sent as the file part `selfie.jpg` when present. */
  selfie: Blob | null;
}

/** The service calls a replay needs; both reject with `ApiError` for a failed answer. */
export interface QueueSender {
  send(eventType: ClockEventType, action: QueuedClockAction): Promise<unknown>;
  today(): Promise<ConflictSnapshot>;
}

/** An entry gives up after this many network failures. */
export const MAX_NETWORK_FAILURES = 8;

type EntryChange = Partial<Pick<QueueEntry, 'status' | 'retryCount' | 'lastError'>>;

/**
 * Writes the change onto the stored entry and gives the entry back, or nothing
 * when it is gone (discarded meanwhile) or no longer valid: a replay never
 * brings back what the user threw away.
 */
function update(id: string, change: EntryChange): Promise<QueueEntry | null> {
  return inQueueTransaction('readwrite', async (store) => {
    const stored = await store.get(id);
    if (!isValidEntry(stored)) return null;
    const next = { ...stored, ...change };
    await store.put(next);
    return next;
  });
}

/** Marks a waiting entry as being sent; nothing when it is gone or was changed to `failed` meanwhile. */
function claim(id: string): Promise<QueueEntry | null> {
  return inQueueTransaction('readwrite', async (store) => {
    const stored = await store.get(id);
    if (!isValidEntry(stored) || stored.status === 'failed') return null;
    const next: QueueEntry = { ...stored, status: 'syncing' };
    await store.put(next);
    return next;
  });
}

function remove(id: string): Promise<void> {
  return inQueueTransaction('readwrite', (store) => store.delete(id));
}

function actionOf(entry: QueueEntry): QueuedClockAction {
  return {
    latitude: entry.latitude,
    longitude: entry.longitude,
    accuracyM: entry.accuracyM,
    deviceAt: entry.deviceAt,
    idempotencyKey: entry.id,
    offline: true,
    photoChecksum: entry.photoChecksum,
    selfie: entry.photo,
  };
}

async function alreadyHeld(entry: QueueEntry, sender: QueueSender): Promise<boolean> {
  try {
    return serviceHoldsAction(entry, await sender.today());
  } catch {
    return false;
  }
}

/** Replays one scope; the number of entries whose sending was attempted. */
export async function replayScope(organizationId: string, employeeId: string, sender: QueueSender): Promise<number> {
  if (!hasPersistentDatabase()) return 0;
  const noted = sessionGeneration();
  if (sessionMoved(noted)) return 0;
  const scope = queueScope(organizationId, employeeId);
  if (!scope) return 0;

  const queue = (await readAllStored())
    .filter((stored) => inScope(stored, scope))
    .map((stored) => entryView(stored))
    .filter((view) => view !== null)
    .sort(compareQueueOrder);

  let attempts = 0;
  let clockOutsDeferred = false;
  for (const view of queue) {
    if (sessionMoved(noted)) return attempts;
    // `syncing` here was left by a replay that was cut off: send it again.
    const status = view.status === 'syncing' ? 'pending' : view.status;
    if (status !== 'pending' || (view.eventType === 'clock_out' && clockOutsDeferred)) continue;
    if (sessionMoved(noted)) return attempts;
    const entry = await claim(view.id);
    if (!entry) continue;
    if (sessionMoved(noted)) return attempts;

    attempts += 1;
    try {
      await sender.send(entry.eventType, actionOf(entry));
      await remove(entry.id);
      continue;
    } catch (error) {
      if (error instanceof ApiError && error.status === 401) {
        // An expired session is no verdict on the action: it waits for the
        // same person's next session, and nothing more is sent under this one.
        await update(entry.id, { status: 'pending' });
        return attempts;
      }
      if (error instanceof ApiError && error.status === 409) {
        if (await alreadyHeld(entry, sender)) await remove(entry.id);
        else await update(entry.id, { status: 'failed', lastError: error.message });
        continue;
      }
      if (error instanceof ApiError && error.status >= 400 && error.status <= 499) {
        await update(entry.id, { status: 'failed', lastError: error.message });
        continue;
      }
      if (isNetworkFailure(error)) {
        const retryCount = entry.retryCount + 1;
        const gaveUp = retryCount >= MAX_NETWORK_FAILURES;
        const message = (error as { message?: unknown } | null)?.message;
        await update(entry.id, {
          status: gaveUp ? 'failed' : 'pending',
          retryCount,
          lastError: typeof message === 'string' && message !== '' ? message : t('attendance.queue.networkFailed'),
        });
        // A clock-out must never reach the service before its clock-in.
        if (entry.eventType === 'clock_in' && !gaveUp) clockOutsDeferred = true;
        continue;
      }
      const message = (error as { message?: unknown } | null)?.message;
      await update(entry.id, {
        status: 'failed',
        lastError: typeof message === 'string' && message !== '' ? message : t('attendance.queue.sendFailed'),
      });
    }
  }
  return attempts;
}
