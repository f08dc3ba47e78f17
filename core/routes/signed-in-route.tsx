// The signed-in area: its guard loads the principal before any screen below
// renders, its layout is the application frame, loaded on first use so the
// sign-in screen does not carry it. Each feature hangs its routes below
// `signedInRoute` in its own routes.tsx; app/app-routes.tsx mounts them. The
// "more" page belongs to the frame and lives here.
import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import type { ModuleKey } from '../access';
import { moduleGate } from '../gates';
import type { Me } from '../me';
import { tokenStore } from '../token-store';
import { followGate } from './redirect-to';
import { rootRoute } from './root-route';
import { signedInGuard } from './signed-in-guards';

const SignedInLayout = lazyRouteComponent(() => import('./signed-in-layout'), 'SignedInLayout');

export const signedInRoute = createRoute({
  getParentRoute: () => rootRoute,
  id: '_app',
  beforeLoad: ({ context, location }) => {
    // With a token the frame is about to be needed: fetch its code while the
    // principal loads rather than after.
    if (tokenStore.getToken()) void SignedInLayout.preload?.();
    return signedInGuard(context.queryClient, location);
  },
  component: SignedInLayout,
});

/** A route guard letting in principals who see `module`; others go to their landing path. */
export const byModule =
  (module: ModuleKey) =>
  ({ context }: { context: { me: Me } }) =>
    followGate(moduleGate(context.me, module));

export const moreRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'lainnya',
  component: lazyRouteComponent(() => import('../frame/more-page'), 'MorePage'),
});
