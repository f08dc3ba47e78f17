// The transport to the service: URL resolution, the bearer token, the token
// the service hands out in `set-auth-token`, and one error type for every
// non-success answer.
import { apiOrigin } from './api-config';
import { resetSession } from './session-reset';
import { tokenStore } from './token-store';

export class ApiError extends Error {
  readonly code: string;
  readonly status: number;

  constructor(code: string, message: string, status: number) {
    super(message);
    this.name = 'ApiError';
    this.code = code;
    this.status = status;
  }
}

/** What a screen shows for a failed action: the service's message, else the action's own fallback text. */
export function failureText(error: unknown, fallback: string): string {
  return error instanceof ApiError ? error.message : fallback;
}

export function isUnauthorized(error: unknown): boolean {
  return error instanceof ApiError && error.status === 401;
}

export function apiUrl(path: string, origin: string = apiOrigin): string {
  return origin + (path.startsWith('/') ? path : `/${path}`);
}

export type QueryValue = string | number | boolean | null | undefined;

/** Unset filters (absent, null, empty text) are never sent. Keeps the given order. */
export function queryString(params: ReadonlyArray<readonly [string, QueryValue]> | Record<string, QueryValue>): string {
  const pairs = Array.isArray(params) ? params : Object.entries(params);
  const search = new URLSearchParams();
  for (const [name, value] of pairs) {
    if (value === undefined || value === null || value === '') continue;
    search.append(name, String(value));
  }
  const text = search.toString();
  return text === '' ? '' : `?${text}`;
}

/**
 * Applied to every answer of the service before its caller sees it. The 401
 * rule compares the token the request carried with the one stored now, so a
 * late rejection from an earlier session cannot sign out the current one.
 */
export function applyResponseRules(response: Response, sentToken: string | null): void {
  const rotated = response.headers.get('set-auth-token');
  if (rotated) tokenStore.setToken(rotated);
  if (response.status === 401 && sentToken !== null && tokenStore.getToken() === sentToken) {
    tokenStore.clearToken();
    resetSession();
  }
}

export function bearerHeaders(init: HeadersInit | undefined, token: string | null): Headers {
  const headers = new Headers(init);
  if (token) headers.set('Authorization', `Bearer ${token}`);
  return headers;
}

export async function apiRaw(path: string, init: RequestInit = {}): Promise<Response> {
  const token = tokenStore.getToken();
  const headers = bearerHeaders(init.headers, token);
  if (!headers.has('Accept')) headers.set('Accept', 'application/json');
  const response = await fetch(apiUrl(path), { ...init, headers });
  applyResponseRules(response, token);
  return response;
}

export async function readApiError(response: Response): Promise<ApiError> {
  const fallback = new ApiError('INTERNAL', String(response.status), response.status);
  let body: unknown;
  try {
    body = await response.json();
  } catch {
    return fallback;
  }
  const error = typeof body === 'object' && body !== null ? (body as { error?: unknown }).error : undefined;
  if (typeof error !== 'object' || error === null) return fallback;
  const { code, message } = error as { code?: unknown; message?: unknown };
  return new ApiError(
    typeof code === 'string' && code !== '' ? code : 'INTERNAL',
    typeof message === 'string' && message !== '' ? message : String(response.status),
    response.status,
  );
}

export async function apiJson<T>(path: string, init: RequestInit = {}): Promise<T> {
  const headers = new Headers(init.headers);
  if (typeof init.body === 'string' && !headers.has('Content-Type')) {
    headers.set('Content-Type', 'application/json');
  }
  const response = await apiRaw(path, { ...init, headers });
  if (!response.ok) throw await readApiError(response);
  if (response.status === 204) return undefined as T;
  return (await response.json()) as T;
}

/** `image/*` for photos and avatars, `application/pdf` for report exports. */
export async function apiDownload(path: string, accept: string): Promise<{ blob: Blob; response: Response }> {
  const response = await apiRaw(path, { headers: { Accept: accept } });
  if (!response.ok) throw await readApiError(response);
  return { blob: await response.blob(), response };
}

/** The file names the service gives report exports: laporan-{kind}-{from}-{to}.pdf. */
export const REPORT_FILE_NAME = /^laporan-[a-z]+-\d{4}-\d{2}-\d{2}-\d{4}-\d{2}-\d{2}\.pdf$/;

/** The quoted `filename="…"` of a content-disposition header when it matches `accepted`, else the fallback. */
export function downloadFileName(disposition: string | null, fallback: string, accepted: RegExp): string {
  const match = disposition?.match(/filename="([^"]+)"/);
  const name = match?.[1];
  return name !== undefined && accepted.test(name) ? name : fallback;
}
