// The console's screens, mounted below the guarded /platform route.
import { createRoute, lazyRouteComponent, stripSearchParams } from '@tanstack/react-router';
import { z } from 'zod/mini';
import { consoleRoute } from '../core/routes/console-route';
import { searchOf } from '../core/routes/search';

const screen = { component: lazyRouteComponent(() => import('../core/routes/placeholder-screen'), 'PlaceholderPage') };

const defaultRange = 30;
const overviewRoute = createRoute({
  getParentRoute: () => consoleRoute,
  path: '/',
  validateSearch: (raw: Record<string, unknown>) => ({
    range: z.catch(z.pipe(z.coerce.number(), z.literal([7, 30, 90])), defaultRange).parse(raw.range),
  }),
  // The default range is implied, never written into the address.
  search: { middlewares: [stripSearchParams({ range: defaultRange })] },
  ...screen,
});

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
