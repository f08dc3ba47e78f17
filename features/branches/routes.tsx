// /branches, a branch, and the old address of a branch's hours. Loaders only
// start fetches; the screens load their code on first use.
import { createRoute, lazyRouteComponent, redirect } from '@tanstack/react-router';
import { byModule, signedInRoute } from '../../core/routes/signed-in-route';
import { branchListQuery, branchQuery, rulePreviewQuery } from './api';

const branchesRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'branches',
  beforeLoad: byModule('branches'),
  component: lazyRouteComponent(() => import('./branches-area'), 'BranchesArea'),
});

const branchesIndexRoute = createRoute({
  getParentRoute: () => branchesRoute,
  path: '/',
  loader: ({ context }) => {
    void context.queryClient.prefetchQuery(branchListQuery);
  },
  component: lazyRouteComponent(() => import('./branches-area'), 'BranchesIndex'),
});

const branchRoute = createRoute({
  getParentRoute: () => branchesRoute,
  path: '$branchId',
  loader: ({ context, params }) => {
    void context.queryClient.prefetchQuery(branchQuery(params.branchId));
    void context.queryClient.prefetchQuery(rulePreviewQuery(params.branchId));
  },
});

const branchIndexRoute = createRoute({
  getParentRoute: () => branchRoute,
  path: '/',
  component: lazyRouteComponent(() => import('./branch-detail-screen'), 'BranchDetailScreen'),
});

const branchHoursRoute = createRoute({
  getParentRoute: () => branchRoute,
  path: 'hours',
  // The hours live on the branch page now; old links land there without a history entry.
  beforeLoad: ({ params }) => {
    throw redirect({ to: '/branches/$branchId', params: { branchId: params.branchId }, replace: true });
  },
});

export const branchesRoutes = branchesRoute.addChildren([branchesIndexRoute, branchRoute.addChildren([branchIndexRoute, branchHoursRoute])]);
