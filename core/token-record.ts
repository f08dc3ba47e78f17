// The persisted form of the session token: local-storage key `wirasta.auth`,
// JSON {"state":{"token":…},"version":0}. Shared by the token store and the
// start-up hand-over, which writes the record before the store reads it.
export const tokenStorageKey = 'wirasta.auth';
const recordVersion = 0;

export function serializeTokenRecord(token: string | null): string {
  return JSON.stringify({ state: { token }, version: recordVersion });
}

/** The token of a stored record; null when missing, unreadable or of another version. */
export function parseTokenRecord(text: string | null): string | null {
  if (text == null) return null;
  try {
    const record: unknown = JSON.parse(text);
    if (typeof record !== 'object' || record === null) return null;
    const { state, version } = record as { state?: unknown; version?: unknown };
    if (version !== recordVersion || typeof state !== 'object' || state === null) return null;
    const token = (state as { token?: unknown }).token;
    return typeof token === 'string' && token !== '' ? token : null;
  } catch {
    return null;
  }
}
