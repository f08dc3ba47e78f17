// Renders the app frame around a path for component tests: a memory router
// whose every path shows a stand-in screen, the principal already cached.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import {
  createMemoryHistory,
  createRootRoute,
  createRoute,
  createRouter,
  RouterProvider,
  useRouterState,
  type AnyRouter,
} from '@tanstack/react-router';
import { act, render } from '@testing-library/react';
import type { ReactNode } from 'react';
import type { Me } from '../me';
import { ThemeProvider } from '../theme';
import { UpdateProvider } from '../update/update-context';
import { UpdateDialog } from '../update/update-dialog';
import { AppFrame } from './app-frame';
import { MorePage } from './more-page';

function StandIn() {
  const href = useRouterState({ select: (state) => state.location.href });
  return <p data-testid="screen">{href}</p>;
}

export function setWindowSize(width: number, height: number): void {
  window.innerWidth = width;
  window.innerHeight = height;
  window.dispatchEvent(new Event('resize'));
}

export interface RenderFrameOptions {
  /** The stand-in screen for every path but /lainnya. */
  screen?: () => ReactNode;
  /** Runs on the router before anything renders, to watch it from the first moment. */
  beforeRender?: (router: AnyRouter) => void;
}

export async function renderFrame(me: Me, path: string, { screen, beforeRender }: RenderFrameOptions = {}) {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  queryClient.setQueryData(['me'], me);
  const rootRoute = createRootRoute({ component: AppFrame });
  const moreRoute = createRoute({ getParentRoute: () => rootRoute, path: 'lainnya', component: MorePage });
  const anyRoute = createRoute({ getParentRoute: () => rootRoute, path: '$', component: screen ?? StandIn });
  const indexRoute = createRoute({ getParentRoute: () => rootRoute, path: '/', component: screen ?? StandIn });
  const router: AnyRouter = createRouter({
    routeTree: rootRoute.addChildren([moreRoute, indexRoute, anyRoute]),
    history: createMemoryHistory({ initialEntries: [path] }),
  });
  beforeRender?.(router);
  const view = render(
    <ThemeProvider>
      <QueryClientProvider client={queryClient}>
        <UpdateProvider>
          <RouterProvider router={router} />
          <UpdateDialog />
        </UpdateProvider>
      </QueryClientProvider>
    </ThemeProvider>,
  );
  await act(() => router.load());
  return { ...view, router, queryClient };
}
