// The service's origin, fixed at build time. Empty means the interface's own
// origin; sign-in, registration and password reset refuse to run then.
import { buildSettings } from './build-settings';

export function normalizeApiOrigin(raw: string): string {
  const trimmed = raw.trim();
  return trimmed.endsWith('/') ? trimmed.slice(0, -1) : trimmed;
}

export const apiOrigin: string = normalizeApiOrigin(buildSettings.apiOrigin ?? '');

export function isApiConfigured(origin: string = apiOrigin): boolean {
  return origin !== '';
}
