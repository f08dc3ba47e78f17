// The platform console below /platform, behind the console guard.
import { createRoute, Outlet, stripSearchParams } from '@tanstack/react-router';
import { z } from 'zod';
import { BounceOnSignOut } from '../session/bounce-on-sign-out';
import { PlaceholderPage } from './placeholder-screen';
import { rootRoute } from './root-route';
import { searchOf } from './search';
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

const defaultRange = 30;
const overviewRoute = createRoute({
  getParentRoute: () => consoleRoute,
  path: '/',
  validateSearch: (raw: Record<string, unknown>) => ({
    range: z.coerce.number().pipe(z.union([z.literal(7), z.literal(30), z.literal(90)])).catch(defaultRange).parse(raw.range),
  }),
  // The default range is implied, never written into the address.
  search: { middlewares: [stripSearchParams({ range: defaultRange })] },
  component: PlaceholderPage,
});

const screen = { component: PlaceholderPage };
const child = (path: string) => createRoute({ getParentRoute: () => consoleRoute, path, ...screen });

const organizationsRoute = createRoute({ getParentRoute: () => consoleRoute, path: 'organizations' });
const organizationsIndexRoute = createRoute({ getParentRoute: () => organizationsRoute, path: '/', ...screen });
const organizationRoute = createRoute({
  getParentRoute: () => organizationsRoute,
  path: '$orgId',
  validateSearch: searchOf({ tab: z.enum(['members', 'branches', 'activity', 'notes', 'settings']) }),
  ...screen,
});

const usersRoute = createRoute({ getParentRoute: () => consoleRoute, path: 'users' });
const usersIndexRoute = createRoute({ getParentRoute: () => usersRoute, path: '/', ...screen });
const userRoute = createRoute({ getParentRoute: () => usersRoute, path: '$userId', ...screen });

export const consoleRoutes = consoleRoute.addChildren([
  overviewRoute,
  child('activity'),
  organizationsRoute.addChildren([organizationsIndexRoute, organizationRoute]),
  child('owners'),
  usersRoute.addChildren([usersIndexRoute, userRoute]),
  child('announcements'),
  child('system'),
  child('bootstrap'),
]);
