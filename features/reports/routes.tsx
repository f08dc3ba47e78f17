// /laporan behind the module `reports`. Entering it starts the fetch of the
// kind the screen opens with, for the month of the service's date as cached
// answers give it; before any answer, the service's current month. The screen
// starts from the month chosen here, so it reads what was fetched.
import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import { targetPlatform } from '../../core/build-settings';
import { layoutMode } from '../../core/layout';
import { byModule, signedInRoute } from '../../core/routes/signed-in-route';
import { latestCachedToday } from '../../core/service-today';
import { reportParameters, reportQuery } from './api';
import { defaultKind, monthOf } from './report-rules';

export const reportsRoutes = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'laporan',
  beforeLoad: byModule('reports'),
  loader: ({ context }) => {
    const kind = defaultKind(layoutMode(window.innerWidth, window.innerHeight, targetPlatform));
    const today = latestCachedToday(context.queryClient);
    const month = today ? monthOf(today) : undefined;
    void context.queryClient.prefetchQuery(reportQuery(kind, reportParameters(month)));
    return { month };
  },
  component: lazyRouteComponent(() => import('./reports-screen'), 'ReportsScreen'),
});
