// The device's database of unsent clock actions: opened once and shared, a
// failed open forgotten so the next use tries again, and storage failures
// turned into errors with a message the user can read.
import { openDB, type IDBPDatabase, type IDBPObjectStore } from 'idb';
import { t } from '../../core/catalogue/translate';

export const QUEUE_DATABASE = 'wirasta-offline';
export const QUEUE_STORE = 'attendanceQueue';

export type OfflineQueueErrorCode = 'unavailable' | 'full' | 'storage';

export class OfflineQueueError extends Error {
  readonly code: OfflineQueueErrorCode;

  constructor(code: OfflineQueueErrorCode, message: string) {
    super(message);
    this.name = 'OfflineQueueError';
    this.code = code;
  }
}

type QueueDatabase = IDBPDatabase<unknown>;
export type QueueStore<Mode extends IDBTransactionMode> = IDBPObjectStore<unknown, [typeof QUEUE_STORE], typeof QUEUE_STORE, Mode>;

function factory(): IDBFactory | undefined {
  try {
    return typeof indexedDB === 'undefined' || indexedDB === null ? undefined : indexedDB;
  } catch {
    // Some web views throw on the mere access when storage is switched off.
    return undefined;
  }
}

export function hasPersistentDatabase(): boolean {
  return factory() !== undefined;
}

/**
 * The storage's own error (a DOMException, usually) when it says something, else the queue's text for
 * the kind of failure. `idb` reports an abort without a cause as an error
 * named and worded "AbortError", which says nothing to the user.
 */
export function storageFailure(error: unknown, fallback: 'transactionAborted' | 'transactionFailed' | 'databaseFailed'): Error {
  if (error instanceof OfflineQueueError) return error;
  const message = (error as { message?: unknown } | null)?.message;
  const name = (error as { name?: unknown } | null)?.name;
  if (name === 'AbortError' && (message === 'AbortError' || message === '')) {
    return new OfflineQueueError('storage', t('attendance.queue.transactionAborted'));
  }
  if (typeof message === 'string' && message !== '') return error as Error;
  return new OfflineQueueError('storage', t(`attendance.queue.${fallback}`));
}

let handle: Promise<QueueDatabase> | null = null;

export function openQueueDatabase(): Promise<QueueDatabase> {
  if (!hasPersistentDatabase()) {
    return Promise.reject(new OfflineQueueError('unavailable', t('attendance.queue.databaseMissing')));
  }
  if (!handle) {
    // Started inside a promise so that a factory throwing at once also ends in the catch below.
    const opening: Promise<QueueDatabase> = Promise.resolve().then(() => openDB(QUEUE_DATABASE, 1, {
      upgrade(db) {
        if (!db.objectStoreNames.contains(QUEUE_STORE)) db.createObjectStore(QUEUE_STORE, { keyPath: 'id' });
      },
      // Closed under us (storage cleared, a newer version waiting): open anew next time.
      blocking() {
        void opening.then((db) => db.close());
        if (handle === opening) handle = null;
      },
      terminated() {
        if (handle === opening) handle = null;
      },
    })).catch((error: unknown) => {
      if (handle === opening) handle = null;
      const message = (error as { message?: unknown } | null)?.message;
      if (typeof message === 'string' && message !== '') throw error;
      throw new OfflineQueueError('unavailable', t('attendance.queue.databaseFailed'));
    });
    handle = opening;
  }
  return handle;
}

/** Runs `work` in one transaction on the queue's store and waits until it is committed. */
export async function inQueueTransaction<T, Mode extends IDBTransactionMode>(
  mode: Mode,
  work: (store: QueueStore<Mode>) => Promise<T>,
): Promise<T> {
  const db = await openQueueDatabase();
  try {
    const tx = db.transaction(QUEUE_STORE, mode);
    const done = tx.done;
    let result: T;
    try {
      result = await work(tx.objectStore(QUEUE_STORE) as QueueStore<Mode>);
    } catch (error) {
      // A request that throws (a photo that cannot be stored, say) does not
      // undo the requests before it: abort so the transaction is all or nothing.
      done.catch(() => {});
      try {
        tx.abort();
      } catch {
        // Already finished.
      }
      throw error;
    }
    await done;
    return result;
  } catch (error) {
    throw storageFailure(error, mode === 'readonly' ? 'databaseFailed' : 'transactionFailed');
  }
}

/** Every stored object; a store that cannot be read counts as empty. */
export async function readAllStored(): Promise<unknown[]> {
  try {
    return await inQueueTransaction('readonly', (store) => store.getAll());
  } catch {
    return [];
  }
}

/** Forgets the shared handle; tests use it to start from a closed database. */
export async function closeQueueDatabase(): Promise<void> {
  const current = handle;
  handle = null;
  if (current) (await current.catch(() => null))?.close();
}
