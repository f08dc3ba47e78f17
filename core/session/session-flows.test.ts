import { afterEach, describe, expect, it, vi } from 'vitest';
import { principal } from '../frame/test-principals';
import { queryClient } from '../query-client';
import { sessionGeneration } from '../session-reset';
import { tokenStore } from '../token-store';
import { createOrganizationFlow, signInFlow, signUpFlow } from './session-flows';

type Route = (init: RequestInit) => Response | Promise<Response>;

/** A stand-in service answering by path; records what each call carried. */
function service(routes: Record<string, Route>) {
  const calls: { path: string; authorization: string | null; credentials?: RequestCredentials }[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const path = new URL(url, 'http://host').pathname;
      calls.push({ path, authorization: new Headers(init.headers).get('Authorization'), credentials: init.credentials });
      const route = routes[path];
      if (!route) throw new TypeError('Failed to fetch');
      return route(init);
    }),
  );
  return calls;
}

const json = (status: number, body: unknown, headers: Record<string, string> = {}) =>
  new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json', ...headers } });

afterEach(() => {
  vi.unstubAllGlobals();
  tokenStore.clearToken();
  queryClient.clear();
});

describe('signing in', () => {
  const me = principal();

  it('drops the previous session before asking, then lands on the safe redirect', async () => {
    tokenStore.setToken('old-session');
    queryClient.setQueryData(['jobs'], ['of the previous person']);
    const before = sessionGeneration();
    const calls = service({
      '/api/auth/sign-in/email': () => json(200, {}, { 'set-auth-token': 'fresh' }),
      '/api/me': () => json(200, me),
    });
    const outcome = await signInFlow(queryClient, { email: ' sari@usaha.id ', password: 'rahasia123' }, '/kasbon');
    expect(outcome).toEqual({ kind: 'go', to: '/kasbon' });
    expect(calls[0]).toMatchObject({ path: '/api/auth/sign-in/email', authorization: null, credentials: 'include' });
    expect(calls[1]).toMatchObject({ path: '/api/me', authorization: 'Bearer fresh' });
    expect(queryClient.getQueryData(['jobs'])).toBeUndefined();
    expect(sessionGeneration()).toBe(before + 2);
  });

  it.each([
    ['a wrong password', () => json(401, { code: 'INVALID_EMAIL_OR_PASSWORD' }), 'Email atau kata sandi salah.'],
    ['a lower-case origin refusal', () => json(403, { code: 'invalid_origin' }), 'Tidak bisa terhubung ke server. Coba lagi.'],
    ['no answer at all', () => Promise.reject(new TypeError('Failed to fetch')), 'Tidak bisa terhubung ke server. Coba lagi.'],
  ])('shows the table text for %s and leaves the token cleared', async (_name, answer, text) => {
    tokenStore.setToken('old-session');
    service({ '/api/auth/sign-in/email': answer });
    const outcome = await signInFlow(queryClient, { email: 'sari@usaha.id', password: 'salah12345' }, undefined);
    expect(outcome).toEqual({ kind: 'error', text });
    expect(tokenStore.getToken()).toBeNull();
  });

  it('goes to / when the principal cannot be loaded after signing in', async () => {
    service({
      '/api/auth/sign-in/email': () => json(200, {}, { 'set-auth-token': 'fresh' }),
      '/api/me': () => json(500, {}),
    });
    expect(await signInFlow(queryClient, { email: 'a@b.id', password: '12345678' }, '/kasbon')).toEqual({ kind: 'go', to: '/' });
  });

  it('sends a new owner to onboarding after registering, also when the principal cannot be loaded', async () => {
    service({
      '/api/auth/sign-up/email': () => json(200, {}, { 'set-auth-token': 'fresh' }),
      '/api/me': () => json(200, principal({ activeOrganizationId: null, memberships: [] })),
    });
    expect(await signUpFlow(queryClient, { name: 'Sari', email: 'a@b.id', password: '12345678' })).toEqual({ kind: 'go', to: '/onboarding' });
    service({
      '/api/auth/sign-up/email': () => json(200, {}, { 'set-auth-token': 'fresh' }),
      '/api/me': () => Promise.reject(new TypeError('Failed to fetch')),
    });
    expect(await signUpFlow(queryClient, { name: 'Sari', email: 'a@b.id', password: '12345678' })).toEqual({ kind: 'go', to: '/onboarding' });
  });
});

describe('creating the organization', () => {
  it('drops exactly the cached principal so the next screen loads it again', async () => {
    tokenStore.setToken('tok');
    queryClient.setQueryData(['me'], principal({ activeOrganizationId: null }));
    queryClient.setQueryData(['me', 'avatar'], 'kept');
    let sent: unknown;
    service({
      '/api/organizations': (init) => {
        sent = JSON.parse(String(init.body));
        return json(201, { id: 'org-9' });
      },
    });
    const outcome = await createOrganizationFlow(queryClient, { name: '  Bengkel Maju  ', timezone: 'Asia/Makassar' });
    expect(outcome).toEqual({ kind: 'go', to: '/' });
    expect(sent).toEqual({ name: 'Bengkel Maju', timezone: 'Asia/Makassar' });
    expect(queryClient.getQueryData(['me'])).toBeUndefined();
    expect(queryClient.getQueryData(['me', 'avatar'])).toBe('kept');
  });

  it('answers with the fixed failure text', async () => {
    tokenStore.setToken('tok');
    service({ '/api/organizations': () => json(422, { error: { code: 'INVALID', message: 'x' } }) });
    expect(await createOrganizationFlow(queryClient, { name: 'Bengkel', timezone: 'Asia/Jakarta' })).toEqual({
      kind: 'error',
      text: 'Gagal membuat usaha.',
    });
  });
});
