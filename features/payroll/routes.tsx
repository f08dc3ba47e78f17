// /payroll and what hangs below it, behind the module `payroll`. The list
// prefetches the periods for a manager, else one's own pay; a period
// prefetches itself with its lines.
import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import { hasPayrollStaffView } from '../../core/access';
import { bonusGate } from '../../core/gates';
import { followGate } from '../../core/routes/redirect-to';
import { nonEmptyText, searchOf } from '../../core/routes/search';
import { byModule, signedInRoute } from '../../core/routes/signed-in-route';
import { ownPayQuery, periodQuery, periodsQuery } from './period-api';

const payrollRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'payroll',
  beforeLoad: byModule('payroll'),
});

const payrollIndexRoute = createRoute({
  getParentRoute: () => payrollRoute,
  path: '/',
  loader: ({ context }) => {
    if (hasPayrollStaffView(context.me)) void context.queryClient.prefetchQuery(periodsQuery);
    else void context.queryClient.prefetchQuery(ownPayQuery);
  },
  component: lazyRouteComponent(() => import('./payroll-index'), 'PayrollIndex'),
});

const payrollPeriodRoute = createRoute({
  getParentRoute: () => payrollRoute,
  path: '$periodId',
  validateSearch: searchOf({ employee: nonEmptyText }),
  loader: ({ context, params }) => {
    void context.queryClient.prefetchQuery(periodQuery(params.periodId));
  },
  component: lazyRouteComponent(() => import('./period-screen'), 'PeriodScreen'),
});

const payrollBonusRoute = createRoute({
  getParentRoute: () => payrollRoute,
  path: 'bonus',
  beforeLoad: ({ context }) => followGate(bonusGate(context.me)),
  component: lazyRouteComponent(() => import('../../core/routes/placeholder-screen'), 'PlaceholderScreen'),
});

export const payrollRoutes = payrollRoute.addChildren([payrollIndexRoute, payrollBonusRoute, payrollPeriodRoute]);
