// The signed-in principal under the query key ['me'].
import { queryOptions, type QueryClient } from '@tanstack/react-query';
import { apiJson, isUnauthorized } from '../http';
import type { Me } from '../me';

export const meQuery = queryOptions({
  queryKey: ['me'] as const,
  queryFn: () => apiJson<Me>('/api/me'),
  // A rejected token will not be accepted on a second try.
  retry: (failures, error) => failures < 1 && !isUnauthorized(error),
});

/** The cached principal at once (refreshed in the background when stale), else a fetch. */
export function ensureMe(client: QueryClient): Promise<Me> {
  return client.ensureQueryData({ ...meQuery, revalidateIfStale: true });
}

/** The cached principal while fresh, else a fetch that is waited for. */
export function fetchFreshMe(client: QueryClient): Promise<Me> {
  return client.fetchQuery(meQuery);
}
