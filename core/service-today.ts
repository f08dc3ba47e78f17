// The service's date as its cached answers last gave it (`today` of a list or
// a report): a device clock may stand on another day than the service.
import type { QueryClient } from '@tanstack/react-query';

const DATE = /^\d{4}-\d{2}-\d{2}$/;

/** The latest `today` among the cached answers; none before the first answer that carries one. */
export function latestCachedToday(client: QueryClient): string | undefined {
  let latest: string | undefined;
  for (const query of client.getQueryCache().getAll()) {
    const data: unknown = query.state.data;
    const today = data !== null && typeof data === 'object' && 'today' in data ? data.today : undefined;
    if (typeof today === 'string' && DATE.test(today) && (!latest || today > latest)) latest = today;
  }
  return latest;
}
