// The one way a change marks cached reads stale. Each feature's
// after<Change>(client) passes its list of keys here, so the list is plain
// data a test can read back.
import type { QueryClient, QueryKey } from '@tanstack/react-query';

/** Invalidates every key (as a prefix: a family and all its members) together. */
export async function invalidateKeys(client: QueryClient, keys: ReadonlyArray<QueryKey>): Promise<void> {
  await Promise.all(keys.map((queryKey) => client.invalidateQueries({ queryKey })));
}
