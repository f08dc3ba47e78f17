// Persisting one clock action from the attendance screen: sent at once when
// the network allows, else kept in the offline queue. A retry from a queue
// card either sends the entry again under its own key (an action of today)
// or replaces it by a new action; the old entry is only let go once the new
// action is safe, accepted by the service or stored in its place.
import { localDateOf } from '../../core/datetime';
import { sessionGeneration } from '../../core/session-reset';
import { newActionKey, type AttendanceRecord, type ClockAction } from './api';
import {
  assertSession,
  discard,
  enqueue,
  isNetworkFailure,
  listQueue,
  mustQueueClockOut,
  photoChecksum,
  refreshForRetry,
  replayQueue,
  SessionMovedError,
  type QueueSender,
} from './offline-queue';
import { queueScope, type ClockEventType, type QueueEntryView } from './queue-entry';

export interface ClockReading {
  latitude: number;
  longitude: number;
  accuracyM: number;
}

export interface PersistRequest {
  action: ClockEventType;
  reading: ClockReading;
  photo: Blob | null;
  /** The queue entry a card's "Kirim ulang" started the flow for. */
  retryTarget: Pick<QueueEntryView, 'id' | 'deviceAt'> | null;
  organizationId: string | null | undefined;
  employeeId: string | null | undefined;
  /** Today's branch-local date and the branch zone, from the today snapshot. */
  today: string | null | undefined;
  zone: string | null | undefined;
}

export interface PersistServices {
  send: (eventType: ClockEventType, action: ClockAction) => Promise<AttendanceRecord>;
  /** What the queue's replay sends through. */
  sender: QueueSender;
  /** Told while the queue is replayed ahead of a clock-out. */
  onSyncing?: (syncing: boolean) => void;
  now?: () => Date;
}

export type PersistOutcome = { kind: 'accepted'; record: AttendanceRecord } | { kind: 'queued'; id: string };

/** The entry's own id when it was made on today's branch-local date, so the service can tell a repeat. */
export function reuseKeyOf(
  target: PersistRequest['retryTarget'],
  today: string | null | undefined,
  zone: string | null | undefined,
): string | null {
  if (!target || !today || !zone) return null;
  return localDateOf(target.deviceAt, zone) === today ? target.id : null;
}

export async function persistClockAction(request: PersistRequest, services: PersistServices): Promise<PersistOutcome> {
  const { action, reading, photo, retryTarget, organizationId, employeeId } = request;
  const reuseKey = reuseKeyOf(retryTarget, request.today, request.zone);
  // An earlier day's entry gives way to a new action under a new key, but
  // stays in the queue until that action is accepted or stored.
  const replaced = retryTarget && !reuseKey ? retryTarget.id : undefined;
  const key = reuseKey ?? newActionKey();
  const deviceAt = (services.now?.() ?? new Date()).toISOString();
  const checksum = photo ? await photoChecksum(photo) : null;
  const { latitude, longitude, accuracyM } = reading;
  const values = { latitude, longitude, accuracyM, deviceAt, photo, photoChecksum: checksum };
  const noted = sessionGeneration();

  const queue = async (): Promise<PersistOutcome> => {
    assertSession(noted);
    if (reuseKey) {
      await refreshForRetry(reuseKey, values);
      return { kind: 'queued', id: reuseKey };
    }
    const id = await enqueue(
      { id: key, organizationId: organizationId ?? '', employeeId: employeeId ?? '', eventType: action, ...values },
      { replaces: replaced },
    );
    return { kind: 'queued', id };
  };

  try {
    if (action === 'clock_out' && queueScope(organizationId, employeeId)) {
      // A clock-in still waiting must reach the service before this clock-out.
      services.onSyncing?.(true);
      try {
        await replayQueue(organizationId ?? '', employeeId ?? '', services.sender);
      } finally {
        services.onSyncing?.(false);
      }
    }
    assertSession(noted);
    if (action === 'clock_out' && mustQueueClockOut(action, await listQueue(organizationId ?? '', employeeId ?? ''))) {
      return await queue();
    }
    const record = await services.send(action, {
      latitude,
      longitude,
      accuracyM,
      deviceAt,
      idempotencyKey: key,
      photoChecksum: checksum,
      selfie: photo,
    });
    const settled = reuseKey ?? replaced;
    // The action is held by the service now; an entry left behind by a failed
    // delete is recognised as held by the next replay.
    if (settled) await discard(settled).catch(() => undefined);
    return { kind: 'accepted', record };
  } catch (error) {
    if (error instanceof SessionMovedError || !isNetworkFailure(error) || !queueScope(organizationId, employeeId)) throw error;
    return queue();
  }
}
