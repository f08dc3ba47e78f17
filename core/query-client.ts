// The one query cache of the interface, with the defaults every read shares
// and the families that stay fresh longer.
import { QueryClient } from '@tanstack/react-query';

export const staleTimeMs = 30_000;
const longFreshMs = 300_000;

export function createAppQueryClient(): QueryClient {
  const client = new QueryClient({
    defaultOptions: {
      queries: {
        retry: 1,
        staleTime: staleTimeMs,
        gcTime: 1_800_000,
        refetchOnWindowFocus: false,
      },
      mutations: { retry: false },
    },
  });
  client.setQueryDefaults(['me'], { gcTime: Infinity });
  // Covers the job assignee directory too: it lives under ['employees', 'job-assignees'].
  for (const family of ['roles', 'employees', 'branches', 'jobs-settings']) {
    client.setQueryDefaults([family], { staleTime: longFreshMs });
  }
  return client;
}

export const queryClient: QueryClient = createAppQueryClient();
