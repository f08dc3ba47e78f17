// Guards of the session screens. Each redirect replaces the navigation that
// was asked for, so the back button never returns to a screen that would
// only send the user on again.
import type { QueryClient } from '@tanstack/react-query';
import { redirect } from '@tanstack/react-router';
import { isUnauthorized } from '../http';
import type { Me } from '../me';
import { tokenStore } from '../token-store';
import { destinationAfterSignIn } from './entry-path';
import { fetchFreshMe } from './me-query';

function go(href: string): never {
  throw redirect({ href, replace: true });
}

function withoutOrganization(me: Me): string {
  return me.platformOwner ? '/platform' : '/onboarding';
}

/** /login, /register, /forgot-password: shown to anyone not (or no longer) signed in. */
export async function signInScreenGuard(client: QueryClient, redirectParam: unknown): Promise<void> {
  if (!tokenStore.getToken()) return;
  let me: Me;
  try {
    me = await fetchFreshMe(client);
  } catch {
    return;
  }
  if (me.disabled) go('/disabled');
  if (!me.activeOrganizationId) go(withoutOrganization(me));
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
  if (me.disabled) go('/disabled');
  if (me.activeOrganizationId) go('/');
  if (me.platformOwner) go('/platform');
}

export async function disabledGuard(client: QueryClient): Promise<void> {
  const me = await signedInPrincipal(client);
  if (me.disabled) return;
  if (!me.activeOrganizationId) go(withoutOrganization(me));
  go('/');
}
