import { createMemoryHistory, createRootRoute, createRoute, createRouter, Outlet, RouterProvider } from '@tanstack/react-router';
import { act, cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { RenderErrorBoundary } from './render-error-boundary';
import { RouteError } from './route-error';

afterEach(cleanup);

function Broken(): never {
  throw new Error('boom');
}

/** A two-level tree like the application's, with the same error component and boundary. */
async function openTree(path: string, reload: () => void) {
  const rootRoute = createRootRoute({
    component: () => (
      <RenderErrorBoundary reload={reload}>
        <Outlet />
      </RenderErrorBoundary>
    ),
  });
  const frame = createRoute({ getParentRoute: () => rootRoute, id: 'frame' });
  const broken = createRoute({ getParentRoute: () => frame, path: 'broken', component: Broken });
  const failing = createRoute({
    getParentRoute: () => frame,
    path: 'failing',
    beforeLoad: () => {
      throw new Error('guard failed');
    },
  });
  const router = createRouter({
    routeTree: rootRoute.addChildren([frame.addChildren([broken, failing])]),
    history: createMemoryHistory({ initialEntries: [path] }),
    defaultErrorComponent: RouteError,
  });
  render(<RouterProvider router={router} />);
  await act(() => router.load());
}

describe('failures while showing a route', () => {
  it('logs a rendering failure and offers a reload', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const reload = vi.fn();
    await openTree('/broken', reload);
    expect(await screen.findByText('Terjadi kesalahan')).toBeInTheDocument();
    expect(screen.getByText('Tampilan ini gagal dimuat. Coba buka ulang halaman.')).toBeInTheDocument();
    expect(log).toHaveBeenCalledWith('Wirasta render error', expect.objectContaining({ message: 'boom' }), expect.anything());
    await userEvent.setup().click(screen.getByRole('button', { name: 'Coba lagi' }));
    expect(reload).toHaveBeenCalledOnce();
  });

  it('shows a failing guard in the route error screen without reloading the page', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const reload = vi.fn();
    await openTree('/failing', reload);
    expect(await screen.findByText('Terjadi kesalahan')).toBeInTheDocument();
    await userEvent.setup().click(screen.getByRole('button', { name: 'Coba lagi' }));
    expect(reload).not.toHaveBeenCalled();
    expect(log).not.toHaveBeenCalledWith('Wirasta render error', expect.anything(), expect.anything());
  });
});
