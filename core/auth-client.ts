// The service's sign-in endpoints under /api/auth. Unlike ordinary requests
// these go with credentials included, so cookies the service keeps for its own
// origin travel along. Failures come back as a status and code to be turned
// into text by the screen; a call that gets no answer at all throws.
import { apiOrigin } from './api-config';
import { applyResponseRules, bearerHeaders } from './http';
import { tokenStore } from './token-store';

export type AuthResult = { ok: true } | { ok: false; status: number; code: string };

function authBaseUrl(): string {
  return `${apiOrigin || window.location.origin}/api/auth`;
}

async function readErrorCode(response: Response): Promise<string> {
  try {
    const body: unknown = await response.json();
    if (typeof body !== 'object' || body === null) return '';
    const record = body as { code?: unknown; error?: unknown };
    const nested = typeof record.error === 'object' && record.error !== null ? (record.error as { code?: unknown }).code : undefined;
    const code = nested ?? record.code;
    return typeof code === 'string' ? code : '';
  } catch {
    return '';
  }
}

async function post(path: string, body: Record<string, string> = {}): Promise<AuthResult> {
  const token = tokenStore.getToken();
  const headers = bearerHeaders({ 'Content-Type': 'application/json' }, token);
  const response = await fetch(`${authBaseUrl()}${path}`, {
    method: 'POST',
    headers,
    body: JSON.stringify(body),
    credentials: 'include',
  });
  applyResponseRules(response, token);
  if (response.ok) return { ok: true };
  return { ok: false, status: response.status, code: await readErrorCode(response) };
}

export const authClient = {
  signInEmail: (input: { email: string; password: string }) => post('/sign-in/email', input),
  signUpEmail: (input: { name: string; email: string; password: string }) => post('/sign-up/email', input),
  requestPasswordReset: (input: { email: string }) => post('/request-password-reset', input),
  signOut: () => post('/sign-out'),
};
