import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { normalizeApiOrigin } from './api-config';
import { ApiError, apiJson, apiRaw, apiUrl, downloadFileName, failureText, queryString, REPORT_FILE_NAME } from './http';
import { queryClient } from './query-client';
import { sessionGeneration } from './session-reset';
import { tokenStore } from './token-store';

type Answer = { status: number; body?: string; headers?: Record<string, string> };

function answerWith(answer: Answer) {
  const fetchMock = vi.fn(async (_url: string, _init?: RequestInit) =>
    new Response(answer.status === 204 ? null : (answer.body ?? ''), { status: answer.status, headers: answer.headers }),
  );
  vi.stubGlobal('fetch', fetchMock);
  return fetchMock;
}

afterEach(() => {
  vi.unstubAllGlobals();
  tokenStore.clearToken();
});

describe('configured origin and URLs', () => {
  it.each([
    ['  https://api.example.id/  ', 'https://api.example.id'],
    ['https://api.example.id//', 'https://api.example.id/'],
    ['   ', ''],
    ['', ''],
  ])('normalizes %j to %j', (raw, expected) => {
    expect(normalizeApiOrigin(raw)).toBe(expected);
  });

  it.each([
    ['api/me', '', '/api/me'],
    ['/api/me', '', '/api/me'],
    ['api/me', 'https://api.example.id', 'https://api.example.id/api/me'],
  ])('resolves %j against %j', (path, origin, expected) => {
    expect(apiUrl(path, origin)).toBe(expected);
  });
});

describe('queryString', () => {
  it.each([
    [[['from', '2026-01-05'], ['to', null], ['status', ''], ['limit', 50]] as const, '?from=2026-01-05&limit=50'],
    [[['done', false], ['q', 'a b&c']] as const, '?done=false&q=a+b%26c'],
    [[['to', undefined], ['status', '']] as const, ''],
  ])('%j → %j', (params, expected) => {
    expect(queryString(params)).toBe(expected);
  });
});

describe('apiJson', () => {
  it('sends the token and a JSON Accept, and marks string bodies as JSON', async () => {
    tokenStore.setToken('tok-1');
    const fetchMock = answerWith({ status: 200, body: '{"ok":true}' });
    await apiJson('/api/x', { method: 'POST', body: '{}', headers: { Authorization: 'Bearer other' } });
    const headers = new Headers(fetchMock.mock.calls[0]?.[1]?.headers);
    expect(headers.get('Authorization')).toBe('Bearer tok-1');
    expect(headers.get('Accept')).toBe('application/json');
    expect(headers.get('Content-Type')).toBe('application/json');
  });

  it('yields nothing for 204', async () => {
    answerWith({ status: 204 });
    await expect(apiJson('/api/x')).resolves.toBeUndefined();
  });

  it.each([
    [{ status: 502, body: 'Bad Gateway' }, { code: 'INTERNAL', message: '502', status: 502 }],
    [{ status: 500, body: '' }, { code: 'INTERNAL', message: '500', status: 500 }],
    [{ status: 422, body: '{"error":{"code":"INVALID","message":"Nama wajib diisi."}}' }, { code: 'INVALID', message: 'Nama wajib diisi.', status: 422 }],
    [{ status: 400, body: '{"message":"no error member"}' }, { code: 'INTERNAL', message: '400', status: 400 }],
  ])('turns %j into ApiError %j', async (answer, expected) => {
    answerWith(answer);
    const error = await apiJson('/api/x').catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject(expected);
  });

  it('fails on a success body that is not JSON', async () => {
    answerWith({ status: 200, body: '<html>' });
    await expect(apiJson('/api/x')).rejects.toBeInstanceOf(SyntaxError);
  });
});

describe('response rules', () => {
  beforeEach(() => {
    queryClient.setQueryData(['me'], { cached: true });
  });

  it('stores a rotated token before the caller sees the answer', async () => {
    tokenStore.setToken('old');
    answerWith({ status: 200, body: '{}', headers: { 'set-auth-token': 'new' } });
    await apiRaw('/api/x');
    expect(tokenStore.getToken()).toBe('new');
  });

  it('clears the token and resets the session on a 401 for the stored token', async () => {
    tokenStore.setToken('tok-a');
    const before = sessionGeneration();
    answerWith({ status: 401, body: '' });
    await apiRaw('/api/me');
    expect(tokenStore.getToken()).toBeNull();
    expect(sessionGeneration()).toBe(before + 1);
    expect(queryClient.getQueryData(['me'])).toBeUndefined();
  });

  it('leaves everything alone on a 401 for a request sent without a token', async () => {
    const before = sessionGeneration();
    answerWith({ status: 401, body: '' });
    await apiRaw('/api/me');
    expect(sessionGeneration()).toBe(before);
    expect(queryClient.getQueryData(['me'])).toEqual({ cached: true });
  });

  it('keeps token B when a late 401 answers a request sent with token A', async () => {
    tokenStore.setToken('tok-a');
    let release!: (response: Response) => void;
    vi.stubGlobal('fetch', vi.fn(() => new Promise<Response>((resolve) => (release = resolve))));
    const pending = apiRaw('/api/me');
    tokenStore.setToken('tok-b');
    const before = sessionGeneration();
    release(new Response('', { status: 401 }));
    await pending;
    expect(tokenStore.getToken()).toBe('tok-b');
    expect(sessionGeneration()).toBe(before);
  });
});

describe('downloadFileName', () => {
  it.each([
    ['attachment; filename="laporan-transaksi-2026-01-01-2026-01-31.pdf"', 'laporan-transaksi-2026-01-01-2026-01-31.pdf'],
    ['attachment; filename="../../laporan-transaksi-2026-01-01-2026-01-31.pdf"', 'fallback.pdf'],
    ['attachment; filename="C:\\x\\laporan.pdf"', 'fallback.pdf'],
    ['attachment; filename=""', 'fallback.pdf'],
    ['attachment; filename=laporan-transaksi-2026-01-01-2026-01-31.pdf', 'fallback.pdf'],
    [null, 'fallback.pdf'],
  ])('%j → %j', (header, expected) => {
    expect(downloadFileName(header, 'fallback.pdf', REPORT_FILE_NAME)).toBe(expected);
  });
});

describe('failureText', () => {
  it.each([
    ['a refusal of the service', new ApiError('CONFLICT', 'Nama peran sudah dipakai.', 409), 'Nama peran sudah dipakai.'],
    ['a network failure', new TypeError('Failed to fetch'), 'Gagal menyimpan.'],
    ['anything else thrown', 'boom', 'Gagal menyimpan.'],
  ])('%s', (_case, error, text) => {
    expect(failureText(error, 'Gagal menyimpan.')).toBe(text);
  });
});
