// The submit algorithms of the session forms, apart from their screens. Each
// answers either a text to show as an error toast or where to go next.
import type { QueryClient } from '@tanstack/react-query';
import { isApiConfigured } from '../api-config';
import { authClient, type AuthResult } from '../auth-client';
import { t } from '../catalogue/translate';
import { apiJson } from '../http';
import { resetSession } from '../session-reset';
import { tokenStore } from '../token-store';
import { resetErrorText, signInErrorText, signUpErrorText } from './auth-errors';
import { destinationAfterSignIn, entryPath } from './entry-path';
import { fetchFreshMe, meQuery } from './me-query';

export type FlowOutcome = { kind: 'error'; text: string } | { kind: 'go'; to: string } | { kind: 'sent' };

type Failure = Extract<AuthResult, { ok: false }>;

async function freshSession(
  call: () => Promise<AuthResult>,
  errorText: (failure: Failure) => string,
): Promise<FlowOutcome | null> {
  if (!isApiConfigured()) return { kind: 'error', text: t('auth.notConfigured') };
  // Nothing of a previous session may survive, and a late 401 of its requests
  // no longer matches the stored token.
  tokenStore.clearToken();
  resetSession();
  let result: AuthResult;
  try {
    result = await call();
  } catch {
    return { kind: 'error', text: t('auth.errors.unreachable') };
  }
  if (!result.ok) return { kind: 'error', text: errorText(result) };
  resetSession();
  return null;
}

export async function signInFlow(
  client: QueryClient,
  input: { email: string; password: string },
  redirect: string | undefined,
): Promise<FlowOutcome> {
  const failed = await freshSession(
    () => authClient.signInEmail({ email: input.email.trim(), password: input.password }),
    signInErrorText,
  );
  if (failed) return failed;
  try {
    return { kind: 'go', to: destinationAfterSignIn(await fetchFreshMe(client), redirect) };
  } catch {
    return { kind: 'go', to: '/' };
  }
}

export async function signUpFlow(
  client: QueryClient,
  input: { name: string; email: string; password: string },
): Promise<FlowOutcome> {
  const failed = await freshSession(
    () => authClient.signUpEmail({ name: input.name.trim(), email: input.email.trim(), password: input.password }),
    signUpErrorText,
  );
  if (failed) return failed;
  try {
    return { kind: 'go', to: entryPath(await fetchFreshMe(client)) };
  } catch {
    return { kind: 'go', to: '/onboarding' };
  }
}

export async function passwordResetFlow(input: { email: string }): Promise<FlowOutcome> {
  if (!isApiConfigured()) return { kind: 'error', text: t('auth.notConfigured') };
  try {
    const result = await authClient.requestPasswordReset({ email: input.email.trim() });
    return result.ok ? { kind: 'sent' } : { kind: 'error', text: resetErrorText(result) };
  } catch {
    return { kind: 'error', text: t('auth.errors.unreachable') };
  }
}

export async function createOrganizationFlow(
  client: QueryClient,
  input: { name: string; timezone: string },
): Promise<FlowOutcome> {
  try {
    await apiJson('/api/organizations', {
      method: 'POST',
      body: JSON.stringify({ name: input.name.trim(), timezone: input.timezone }),
    });
  } catch {
    return { kind: 'error', text: t('onboarding.failed') };
  }
  // The guard of / loads the principal again and finds the new organization.
  client.removeQueries({ queryKey: meQuery.queryKey, exact: true });
  return { kind: 'go', to: '/' };
}
