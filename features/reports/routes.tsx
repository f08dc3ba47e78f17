// /laporan behind the module `reports`. Entering it starts the fetch of the
// kind the screen opens with, for the organization's current month.
import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import { targetPlatform } from '../../core/build-settings';
import { todayInZone } from '../../core/datetime';
import { layoutMode } from '../../core/layout';
import { organizationZone } from '../../core/me';
import { byModule, signedInRoute } from '../../core/routes/signed-in-route';
import { reportQuery } from './api';
import { defaultKind, monthOf } from './report-rules';

export const reportsRoutes = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'laporan',
  beforeLoad: byModule('reports'),
  loader: ({ context }) => {
    const kind = defaultKind(layoutMode(window.innerWidth, window.innerHeight, targetPlatform));
    void context.queryClient.prefetchQuery(reportQuery(kind, { period: monthOf(todayInZone(organizationZone(context.me))) }));
  },
  component: lazyRouteComponent(() => import('./reports-screen'), 'ReportsScreen'),
});
