import { afterEach, describe, expect, it, vi } from 'vitest';
import { queryClient } from '../query-client';
import { tokenStore } from '../token-store';
import { passwordResetFlow, signInFlow, signUpFlow } from './session-flows';

// A build without an API origin: requests would go to the interface's own origin.
vi.mock('../api-config', () => ({ apiOrigin: '', isApiConfigured: () => false }));

afterEach(() => {
  vi.unstubAllGlobals();
  tokenStore.clearToken();
});

describe('a build without an API origin', () => {
  it.each([
    ['sign-in', () => signInFlow(queryClient, { email: 'a@b.id', password: '12345678' }, undefined)],
    ['registration', () => signUpFlow(queryClient, { name: 'Sari', email: 'a@b.id', password: '12345678' })],
    ['password reset', () => passwordResetFlow({ email: 'a@b.id' })],
  ])('refuses %s before sending anything and keeps the session', async (_name, run) => {
    const fetchMock = vi.fn();
    vi.stubGlobal('fetch', fetchMock);
    tokenStore.setToken('kept');
    const outcome = await run();
    expect(fetchMock).not.toHaveBeenCalled();
    expect(tokenStore.getToken()).toBe('kept');
    expect(outcome.kind).toBe('error');
    const text = outcome.kind === 'error' ? outcome.text : '';
    expect(text.startsWith('Aplikasi rilis belum terhubung ke server. ')).toBe(true);
    expect(text).toContain('apiOrigin');
  });
});
