// The platform console below /platform, behind the console guard. Its
// screens hang below `consoleRoute`; app/console-routes.tsx mounts them.
import { createRoute, Outlet } from '@tanstack/react-router';
import { BounceOnSignOut } from '../session/bounce-on-sign-out';
import { rootRoute } from './root-route';
import { consoleGuard } from './signed-in-guards';

function ConsoleLayout() {
  return (
    <>
      <BounceOnSignOut />
      <Outlet />
    </>
  );
}

export const consoleRoute = createRoute({
  getParentRoute: () => rootRoute,
  path: 'platform',
  beforeLoad: ({ context, location }) => consoleGuard(context.queryClient, location),
  component: ConsoleLayout,
});
