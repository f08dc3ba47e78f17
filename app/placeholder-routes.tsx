// Stand-in routes of the areas whose feature folder has not landed yet: the
// paths, gates and search rules are final, the screens are placeholders.
// When an area's feature lands, its features/<area>/routes.tsx exports the
// same name and app/app-routes.tsx imports it from there instead.
import { createRoute, lazyRouteComponent, redirect } from '@tanstack/react-router';
import { assistantGate, paySettingsGate } from '../core/gates';
import { followGate } from '../core/routes/redirect-to';
import { searchOf, searchText } from '../core/routes/search';
import { byModule, signedInRoute } from '../core/routes/signed-in-route';

const screen = { component: lazyRouteComponent(() => import('../core/routes/placeholder-screen'), 'PlaceholderScreen') };

export const homeRoutes = createRoute({
  getParentRoute: () => signedInRoute,
  path: '/',
  beforeLoad: byModule('home'),
  ...screen,
});

export const assistantRoutes = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'asisten-ai',
  beforeLoad: ({ context }) => followGate(assistantGate(context.me)),
  ...screen,
});


const kasbonRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'kasbon',
  beforeLoad: byModule('cash_advance'),
});
const kasbonIndexRoute = createRoute({ getParentRoute: () => kasbonRoute, path: '/', ...screen });
const advanceRoute = createRoute({ getParentRoute: () => kasbonRoute, path: '$advanceId', ...screen });
const advanceNewRoute = createRoute({ getParentRoute: () => kasbonRoute, path: 'new', ...screen });
export const kasbonRoutes = kasbonRoute.addChildren([kasbonIndexRoute, advanceNewRoute, advanceRoute]);

export const reportsRoutes = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'laporan',
  beforeLoad: byModule('reports'),
  ...screen,
});

export const notificationsRoutes = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'notifications',
  validateSearch: searchOf({ from: searchText }),
  ...screen,
});

export const profileRoutes = createRoute({ getParentRoute: () => signedInRoute, path: 'profile', ...screen });

const settingsRoute = createRoute({ getParentRoute: () => signedInRoute, path: 'settings' });
const settingsIndexRoute = createRoute({
  getParentRoute: () => settingsRoute,
  path: '/',
  beforeLoad: () => {
    throw redirect({ to: '/lainnya', replace: true });
  },
});
const paySettingsRoute = createRoute({
  getParentRoute: () => settingsRoute,
  path: 'payroll',
  beforeLoad: ({ context }) => followGate(paySettingsGate(context.me)),
  ...screen,
});
export const settingsRoutes = settingsRoute.addChildren([settingsIndexRoute, paySettingsRoute]);
