// /kasbon, /kasbon/new and /kasbon/$advanceId behind the module
// `cash_advance`. Entering the list starts its fetch, an advance the
// advance's, and the form, for recorders, the assignee directory's.
import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import { can } from '../../core/access';
import { assigneeDirectoryQuery } from '../../core/assignee-directory';
import { byModule, signedInRoute } from '../../core/routes/signed-in-route';
import { advanceListQuery, advanceQuery } from './api';

const kasbonRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'kasbon',
  beforeLoad: byModule('cash_advance'),
});

const kasbonIndexRoute = createRoute({
  getParentRoute: () => kasbonRoute,
  path: '/',
  loader: ({ context }) => {
    void context.queryClient.prefetchQuery(advanceListQuery());
  },
  component: lazyRouteComponent(() => import('./advances-screen'), 'AdvancesScreen'),
});

const advanceNewRoute = createRoute({
  getParentRoute: () => kasbonRoute,
  path: 'new',
  loader: ({ context }) => {
    if (context.me && can(context.me, 'cash_advance.create_for_employee')) {
      void context.queryClient.prefetchQuery(assigneeDirectoryQuery());
    }
  },
  component: lazyRouteComponent(() => import('./new-advance-screen'), 'NewAdvanceScreen'),
});

const advanceRoute = createRoute({
  getParentRoute: () => kasbonRoute,
  path: '$advanceId',
  loader: ({ context, params }) => {
    void context.queryClient.prefetchQuery(advanceQuery(params.advanceId));
  },
  component: lazyRouteComponent(() => import('./advance-detail-screen'), 'AdvanceDetailScreen'),
});

export const kasbonRoutes = kasbonRoute.addChildren([kasbonIndexRoute, advanceNewRoute, advanceRoute]);
