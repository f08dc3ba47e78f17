// The signed-in area: its guard loads the principal before any screen below
// renders, its layout is the application frame. Each feature hangs its
// routes below `signedInRoute` in its own routes.tsx; app/app-routes.tsx
// mounts them. The "more" page belongs to the frame and lives here.
import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import type { ModuleKey } from '../access';
import { moduleGate } from '../gates';
import { AppFrame } from '../frame/app-frame';
import type { Me } from '../me';
import { BounceOnSignOut } from '../session/bounce-on-sign-out';
import { followGate } from './redirect-to';
import { rootRoute } from './root-route';
import { signedInGuard } from './signed-in-guards';

function SignedInLayout() {
  return (
    <>
      <BounceOnSignOut />
      <AppFrame />
    </>
  );
}

export const signedInRoute = createRoute({
  getParentRoute: () => rootRoute,
  id: '_app',
  beforeLoad: ({ context, location }) => signedInGuard(context.queryClient, location),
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
