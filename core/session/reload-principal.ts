// After a change that may alter the signed-in principal (their role, their
// organization's name, their employee record), the cached `me` record is
// dropped and the route guards and loaders run again, which load it afresh;
// navigation and gates then follow the new rights.
import { useQueryClient, type QueryClient } from '@tanstack/react-query';
import { useRouter } from '@tanstack/react-router';
import { useCallback } from 'react';
import { meQuery } from './me-query';

export interface LoaderRunner {
  invalidate: () => Promise<void>;
}

export async function reloadPrincipal(client: QueryClient, router: LoaderRunner): Promise<void> {
  // Only [me] itself: other families under a key starting with 'me' stay.
  client.removeQueries({ queryKey: meQuery.queryKey, exact: true });
  await router.invalidate();
}

export function useReloadPrincipal(): () => Promise<void> {
  const client = useQueryClient();
  const router = useRouter();
  return useCallback(() => reloadPrincipal(client, router), [client, router]);
}
