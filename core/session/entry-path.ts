// Where a principal belongs after signing in, and which `redirect` values may
// be followed (same-origin paths only: no protocol-relative, scheme, backslash
// or control-character tricks).
import type { Me } from '../me';

export function isSafeRedirect(value: unknown): value is string {
  if (typeof value !== 'string') return false;
  if (!value.startsWith('/') || value.startsWith('//')) return false;
  if (value.includes('\\') || value.includes('://')) return false;
  for (let i = 0; i < value.length; i += 1) {
    const code = value.charCodeAt(i);
    if (code < 32 || code === 127) return false;
  }
  return true;
}

export function entryPath(me: Me): string {
  if (me.disabled) return '/disabled';
  if (me.activeOrganizationId) return '/';
  if (me.platformOwner) return '/platform';
  return '/onboarding';
}

export function destinationAfterSignIn(me: Me, redirect: unknown): string {
  if (me.disabled || !me.activeOrganizationId) return entryPath(me);
  return isSafeRedirect(redirect) ? redirect : entryPath(me);
}
