// "/" behind the module `home`. Entering it starts the persona's reads.
import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import { byModule, signedInRoute } from '../../core/routes/signed-in-route';
import { startHomeFetches } from './home-loader';

export const homeRoutes = createRoute({
  getParentRoute: () => signedInRoute,
  path: '/',
  beforeLoad: byModule('home'),
  loader: ({ context }) => {
    if (context.me) startHomeFetches(context.queryClient, context.me);
  },
  component: lazyRouteComponent(() => import('./home-screen'), 'HomeScreen'),
});
