// /settings/payroll and /payroll with what hangs below it. The pay settings
// open for principals with module `settings`, `settings.manage` or
// `organization.manage`; the attendance bonus for holders of `settings.manage`
// (others go to /payroll). The period list prefetches the periods for a
// manager, else one's own pay; a period prefetches itself with its lines.
import { createRoute, lazyRouteComponent, redirect } from '@tanstack/react-router';
import { bonusGate, paySettingsGate } from '../../core/gates';
import { followGate } from '../../core/routes/redirect-to';
import { nonEmptyText, searchOf } from '../../core/routes/search';
import { byModule, signedInRoute } from '../../core/routes/signed-in-route';
import { hasPayrollStaffView } from '../../core/access';
import { bonusQuery } from './api';
import { ownPayQuery, periodQuery, periodsQuery } from './period-api';

const payrollRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'payroll',
  beforeLoad: byModule('payroll'),
});

// Periods and lines.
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

// Attendance bonus.
const payrollBonusRoute = createRoute({
  getParentRoute: () => payrollRoute,
  path: 'bonus',
  beforeLoad: ({ context }) => followGate(bonusGate(context.me)),
  loader: ({ context }) => {
    void context.queryClient.prefetchQuery(bonusQuery);
  },
  component: lazyRouteComponent(() => import('./bonus-screen'), 'BonusScreen'),
});
export const payrollRoutes = payrollRoute.addChildren([payrollIndexRoute, payrollBonusRoute, payrollPeriodRoute]);

// Pay settings.
const settingsRoute = createRoute({ getParentRoute: () => signedInRoute, path: 'settings' });
const settingsIndexRoute = createRoute({
  getParentRoute: () => settingsRoute,
  path: '/',
  beforeLoad: () => {
    throw redirect({ to: '/lainnya', replace: true });
  },
});
const paySettingsRoute = createRoute({
  getParentRoute: () => settingsRoute,
  path: 'payroll',
  beforeLoad: ({ context }) => followGate(paySettingsGate(context.me)),
  component: lazyRouteComponent(() => import('./pay-settings-screen'), 'PaySettingsScreen'),
});
export const settingsRoutes = settingsRoute.addChildren([settingsIndexRoute, paySettingsRoute]);
