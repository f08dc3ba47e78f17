import { redirect } from '@tanstack/react-router';

/**
 * Leaves a guard for another address. The redirect replaces the navigation
 * that was asked for, so the back button never returns to an address that
 * would only send the user on again.
 */
export function redirectTo(href: string): never {
  throw redirect({ href, replace: true });
}

/** For gates: null lets the route open, a path sends the user there. */
export function followGate(to: string | null): void {
  if (to) redirectTo(to);
}
