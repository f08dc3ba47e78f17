// Test support: renders a route tree under a memory router at `path`, inside
// the given query client, and waits for the router to load.
import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { createMemoryHistory, createRootRoute, createRouter, RouterProvider, type AnyRoute } from '@tanstack/react-router';
import { act, render } from '@testing-library/react';
import type { ReactNode } from 'react';

export async function renderRouteTree(routeTree: AnyRoute, client: QueryClient, path = '/') {
  const router = createRouter({ routeTree, history: createMemoryHistory({ initialEntries: [path] }) });
  render(
    <QueryClientProvider client={client}>
      <RouterProvider router={router} />
    </QueryClientProvider>,
  );
  await act(() => router.load());
}

/** Renders `component` as the root route. */
export async function renderRouted(component: () => ReactNode, client: QueryClient, path = '/') {
  await renderRouteTree(createRootRoute({ component }), client, path);
}
