// The session token. A stored record of another version is ignored and left
// alone until the next change; when storage cannot be used the token lives in
// memory for this run only.
import { takeBootToken } from './boot-handover';
import { parseTokenRecord, serializeTokenRecord, tokenStorageKey } from './token-record';

export interface TokenStore {
  getToken(): string | null;
  setToken(token: string): void;
  clearToken(): void;
  subscribe(listener: () => void): () => void;
  isHydrated(): boolean;
  /** Resolves once the initial read of the stored record has finished. */
  whenHydrated(): Promise<void>;
}

type StorageLike = Pick<Storage, 'getItem' | 'setItem'>;

function readRecord(storage: StorageLike | null): string | null {
  try {
    return parseTokenRecord(storage?.getItem(tokenStorageKey) ?? null);
  } catch {
    return null;
  }
}

export function createTokenStore(storage: StorageLike | null): TokenStore {
  // Local storage answers synchronously, so hydration is over once this read
  // returns; the flag and the promise keep callers independent of that.
  let token = readRecord(storage);
  const hydration = Promise.resolve();
  const listeners = new Set<() => void>();

  const write = (next: string | null) => {
    token = next;
    try {
      storage?.setItem(tokenStorageKey, serializeTokenRecord(next));
    } catch {
      // The token then holds for this run only.
    }
    for (const listener of listeners) listener();
  };

  return {
    getToken: () => token,
    setToken: (next) => write(next),
    clearToken: () => write(null),
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    isHydrated: () => true,
    whenHydrated: () => hydration,
  };
}

function browserStorage(): StorageLike | null {
  try {
    const storage = window.localStorage;
    const probe = `${tokenStorageKey}.probe`;
    storage.setItem(probe, '1');
    storage.removeItem(probe);
    return storage;
  } catch {
    return null;
  }
}

// The hand-over must write its record before the store reads it.
takeBootToken(window.location, window.history, browserStorage());

export const tokenStore: TokenStore = createTokenStore(browserStorage());

/** Resolves when hydration has finished, or after `limitMs`, whichever comes first. */
export function waitForTokenStore(store: TokenStore = tokenStore, limitMs = 400): Promise<void> {
  if (store.isHydrated()) return Promise.resolve();
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, limitMs);
    void store.whenHydrated().then(() => {
      clearTimeout(timer);
      resolve();
    });
  });
}
