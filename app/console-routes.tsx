// The console's screens, mounted below the guarded /platform route.
import { createRoute, stripSearchParams } from '@tanstack/react-router';
import { z } from 'zod';
import { consoleRoute } from '../core/routes/console-route';
import { PlaceholderPage } from '../core/routes/placeholder-screen';
import { searchOf } from '../core/routes/search';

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
