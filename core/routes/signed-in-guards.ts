// The guards of the application frame and the platform console. A failure to
// load the principal sends the user to sign in when the session is over, and
// to the route error screen otherwise (a network failure, say).
import type { QueryClient } from '@tanstack/react-query';
import { redirect, type ParsedLocation } from '@tanstack/react-router';
import { isUnauthorized } from '../http';
import type { Me } from '../me';
import { entryPath, isSafeRedirect } from '../session/entry-path';
import { ensureMe, fetchFreshMe } from '../session/me-query';
import { tokenStore } from '../token-store';
import { redirectTo as go } from './redirect-to';

function toLogin(returnPath: string | undefined): never {
  throw redirect({ to: '/login', search: returnPath ? { redirect: returnPath } : {}, replace: true });
}

function returnPathOf(location: ParsedLocation): string | undefined {
  const path = location.pathname + location.searchStr;
  return isSafeRedirect(path) ? path : undefined;
}

async function principalOrLogin(load: () => Promise<Me>, returnPath: string | undefined): Promise<Me> {
  if (!tokenStore.getToken()) toLogin(returnPath);
  try {
    return await load();
  } catch (error) {
    if (isUnauthorized(error) || !tokenStore.getToken()) toLogin(returnPath);
    throw error;
  }
}

export async function signedInGuard(client: QueryClient, location: ParsedLocation): Promise<{ me: Me }> {
  const me = await principalOrLogin(() => ensureMe(client), returnPathOf(location));
  const entry = entryPath(me);
  if (entry !== '/') go(entry);
  return { me };
}

export async function consoleGuard(client: QueryClient, location: ParsedLocation): Promise<{ me: Me }> {
  const me = await principalOrLogin(() => fetchFreshMe(client), returnPathOf(location));
  if (me.disabled) go('/disabled');
  // The first-operator set-up is for signed-in people who are not operators yet.
  const atBootstrap = location.pathname.replace(/\/$/, '') === '/platform/bootstrap';
  if (me.platformOwner) {
    if (atBootstrap) go('/platform');
    return { me };
  }
  if (atBootstrap) return { me };
  go(entryPath(me));
}
