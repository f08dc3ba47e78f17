import { useSyncExternalStore } from 'react';
import { tokenStore } from './token-store';

/** The current session token; re-renders when it changes anywhere. */
export function useToken(): string | null {
  return useSyncExternalStore(tokenStore.subscribe, tokenStore.getToken);
}
