// Stand-in routes of the areas whose feature folder has not landed yet: the
// paths, gates and search rules are final, the screens are placeholders.
// When an area's feature lands, its features/<area>/routes.tsx exports the
// same name and app/app-routes.tsx imports it from there instead.
import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import { assistantGate } from '../core/gates';
import { followGate } from '../core/routes/redirect-to';
import { searchOf, searchText } from '../core/routes/search';
import { signedInRoute } from '../core/routes/signed-in-route';

const screen = { component: lazyRouteComponent(() => import('../core/routes/placeholder-screen'), 'PlaceholderScreen') };

export const assistantRoutes = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'asisten-ai',
  beforeLoad: ({ context }) => followGate(assistantGate(context.me)),
  ...screen,
});



export const notificationsRoutes = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'notifications',
  validateSearch: searchOf({ from: searchText }),
  ...screen,
});

export const profileRoutes = createRoute({ getParentRoute: () => signedInRoute, path: 'profile', ...screen });
