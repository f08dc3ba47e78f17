// The whole route tree: the core's root and session routes, the signed-in
// area with every feature, and the console.
import type { QueryClient } from '@tanstack/react-query';
import { createRoute, createRouter, redirect, type RouterHistory } from '@tanstack/react-router';
import { rootRoute } from '../core/routes/root-route';
import { RouteError } from '../core/routes/route-error';
import { sessionRoutes } from '../core/routes/session-routes';
import { appRoutes } from './app-routes';
import { consoleRoutes } from './console-routes';

// The design gallery of development builds is never reachable.
const previewRoute = createRoute({
  getParentRoute: () => rootRoute,
  path: 'preview',
  beforeLoad: () => {
    throw redirect({ to: '/', replace: true });
  },
});

export const routeTree = rootRoute.addChildren([appRoutes, ...sessionRoutes, consoleRoutes, previewRoute]);

export function createAppRouter(queryClient: QueryClient, history?: RouterHistory) {
  return createRouter({
    routeTree,
    context: { queryClient },
    ...(history ? { history } : {}),
    defaultPreload: 'intent',
    defaultPreloadDelay: 0,
    // Loaders only warm the query cache, which judges freshness itself.
    defaultPreloadStaleTime: 0,
    defaultPendingMs: 0,
    defaultPendingMinMs: 0,
    defaultErrorComponent: RouteError,
  });
}

declare module '@tanstack/react-router' {
  interface Register {
    router: ReturnType<typeof createAppRouter>;
  }
}
