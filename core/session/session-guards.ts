// Guards of the session screens.
import type { QueryClient } from '@tanstack/react-query';
import { isUnauthorized } from '../http';
import type { Me } from '../me';
import { redirectTo as go } from '../routes/redirect-to';
import { tokenStore } from '../token-store';
import { destinationAfterSignIn, entryPath } from './entry-path';
import { fetchFreshMe } from './me-query';

/** /login, /register, /forgot-password: shown to anyone not (or no longer) signed in. */
export async function signInScreenGuard(client: QueryClient, redirectParam: unknown): Promise<void> {
  if (!tokenStore.getToken()) return;
  let me: Me;
  try {
    me = await fetchFreshMe(client);
  } catch {
    return;
  }
  go(destinationAfterSignIn(me, redirectParam));
}

/** The principal for /onboarding and /disabled; no session, or a rejected one, goes to /login. */
async function signedInPrincipal(client: QueryClient): Promise<Me> {
  if (!tokenStore.getToken()) go('/login');
  try {
    return await fetchFreshMe(client);
  } catch (error) {
    if (isUnauthorized(error) || !tokenStore.getToken()) go('/login');
    throw error;
  }
}

export async function onboardingGuard(client: QueryClient): Promise<void> {
  const me = await signedInPrincipal(client);
  const entry = entryPath(me);
  if (entry !== '/onboarding') go(entry);
}

export async function disabledGuard(client: QueryClient): Promise<void> {
  const me = await signedInPrincipal(client);
  if (!me.disabled) go(entryPath(me));
}
