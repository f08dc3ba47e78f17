// The application routes below the signed-in frame, each with its gate.
// Child routes pass through their parent's gate first. A screen loads its code
// on first use (lazyRouteComponent); a loader only starts fetches
// (queryClient.prefetchQuery, not awaited), so a slow service never holds the
// screen back.
import { createRoute, lazyRouteComponent, redirect } from '@tanstack/react-router';
import { z } from 'zod';
import {
  assistantGate,
  attendanceGate,
  bonusGate,
  defaultLandingPath,
  jobsGate,
  moduleGate,
  paySettingsGate,
  personaOf,
  type ModuleKey,
} from '../access';
import { AppFrame } from '../frame/app-frame';
import type { Me } from '../me';
import { BounceOnSignOut } from '../session/bounce-on-sign-out';
import { PlaceholderScreen } from './placeholder-screen';
import { rootRoute } from './root-route';
import { nonEmptyText, recordId, searchOf, searchText } from './search';
import { followGate } from './redirect-to';
import { signedInGuard } from './signed-in-guards';

const byModule = (module: ModuleKey) => ({ context }: { context: { me: Me } }) => followGate(moduleGate(context.me, module));

function SignedInLayout() {
  return (
    <>
      <BounceOnSignOut />
      <AppFrame />
    </>
  );
}

export const signedInRoute = createRoute({
  getParentRoute: () => rootRoute,
  id: '_app',
  beforeLoad: ({ context, location }) => signedInGuard(context.queryClient, location),
  component: SignedInLayout,
});

const screen = { component: PlaceholderScreen };

const homeRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: '/',
  beforeLoad: byModule('home'),
  ...screen,
});

const assistantRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'asisten-ai',
  beforeLoad: ({ context }) => followGate(assistantGate(context.me)),
  ...screen,
});

const attendanceRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'attendance',
  beforeLoad: ({ context }) => followGate(attendanceGate(context.me)),
});
const attendanceIndexRoute = createRoute({
  getParentRoute: () => attendanceRoute,
  path: '/',
  // Owners look at attendance through the team screens, not their own record.
  beforeLoad: ({ context }) => followGate(personaOf(context.me) === 'admin' ? defaultLandingPath(context.me) : null),
  ...screen,
});
const attendanceRecordRoute = createRoute({
  getParentRoute: () => attendanceRoute,
  path: '$recordId',
  validateSearch: searchOf({ from: z.enum(['review', 'team']), employee: recordId }),
  ...screen,
});
const attendanceReviewRoute = createRoute({
  getParentRoute: () => attendanceRoute,
  path: 'review',
  beforeLoad: byModule('attendance_review'),
  ...screen,
});

const auditRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'audit',
  beforeLoad: byModule('audit'),
  ...screen,
});

const branchesRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'branches',
  beforeLoad: byModule('branches'),
});
const branchesIndexRoute = createRoute({ getParentRoute: () => branchesRoute, path: '/', ...screen });
const branchRoute = createRoute({ getParentRoute: () => branchesRoute, path: '$branchId' });
const branchIndexRoute = createRoute({ getParentRoute: () => branchRoute, path: '/', ...screen });
const branchHoursRoute = createRoute({
  getParentRoute: () => branchRoute,
  path: 'hours',
  // The hours live on the branch page now; old links land there without a history entry.
  beforeLoad: ({ params }) => {
    throw redirect({ to: '/branches/$branchId', params: { branchId: params.branchId }, replace: true });
  },
});

const employeesRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'employees',
  validateSearch: searchOf({
    new: z.union([z.literal(1), z.literal('1')]).transform(() => 1 as const),
    status: z.enum(['present', 'late', 'not_yet']),
  }),
  beforeLoad: byModule('employees'),
});
const employeesIndexRoute = createRoute({ getParentRoute: () => employeesRoute, path: '/', ...screen });
const employeeRoute = createRoute({ getParentRoute: () => employeesRoute, path: '$employeeId', ...screen });

const jobsRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'jobs',
  beforeLoad: ({ context }) => followGate(jobsGate(context.me)),
});
const jobsIndexRoute = createRoute({ getParentRoute: () => jobsRoute, path: '/', ...screen });
const jobRoute = createRoute({ getParentRoute: () => jobsRoute, path: '$jobId', ...screen });
const jobNewRoute = createRoute({ getParentRoute: () => jobsRoute, path: 'new', ...screen });

const kasbonRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'kasbon',
  beforeLoad: byModule('cash_advance'),
});
const kasbonIndexRoute = createRoute({ getParentRoute: () => kasbonRoute, path: '/', ...screen });
const advanceRoute = createRoute({ getParentRoute: () => kasbonRoute, path: '$advanceId', ...screen });
const advanceNewRoute = createRoute({ getParentRoute: () => kasbonRoute, path: 'new', ...screen });

const moreRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'lainnya',
  component: lazyRouteComponent(() => import('../frame/more-page'), 'MorePage'),
});

const reportsRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'laporan',
  beforeLoad: byModule('reports'),
  ...screen,
});

const notificationsRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'notifications',
  validateSearch: searchOf({ from: searchText }),
  ...screen,
});

const payrollRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'payroll',
  beforeLoad: byModule('payroll'),
});
const payrollIndexRoute = createRoute({ getParentRoute: () => payrollRoute, path: '/', ...screen });
const payrollPeriodRoute = createRoute({
  getParentRoute: () => payrollRoute,
  path: '$periodId',
  validateSearch: searchOf({ employee: nonEmptyText }),
  ...screen,
});
const payrollBonusRoute = createRoute({
  getParentRoute: () => payrollRoute,
  path: 'bonus',
  beforeLoad: ({ context }) => followGate(bonusGate(context.me)),
  ...screen,
});

const profileRoute = createRoute({ getParentRoute: () => signedInRoute, path: 'profile', ...screen });

const rolesRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'roles',
  beforeLoad: byModule('roles'),
});
const rolesIndexRoute = createRoute({ getParentRoute: () => rolesRoute, path: '/', ...screen });
const roleRoute = createRoute({ getParentRoute: () => rolesRoute, path: '$roleId', ...screen });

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
  ...screen,
});

const transactionsRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'transaksi',
  beforeLoad: byModule('transactions'),
});
const transactionsIndexRoute = createRoute({ getParentRoute: () => transactionsRoute, path: '/', ...screen });
const transactionRoute = createRoute({ getParentRoute: () => transactionsRoute, path: '$transactionId', ...screen });
const transactionNewRoute = createRoute({ getParentRoute: () => transactionsRoute, path: 'new', ...screen });

export const appRoutes = signedInRoute.addChildren([
  homeRoute,
  assistantRoute,
  attendanceRoute.addChildren([attendanceIndexRoute, attendanceRecordRoute, attendanceReviewRoute]),
  auditRoute,
  branchesRoute.addChildren([branchesIndexRoute, branchRoute.addChildren([branchIndexRoute, branchHoursRoute])]),
  employeesRoute.addChildren([employeesIndexRoute, employeeRoute]),
  jobsRoute.addChildren([jobsIndexRoute, jobNewRoute, jobRoute]),
  kasbonRoute.addChildren([kasbonIndexRoute, advanceNewRoute, advanceRoute]),
  moreRoute,
  reportsRoute,
  notificationsRoute,
  payrollRoute.addChildren([payrollIndexRoute, payrollBonusRoute, payrollPeriodRoute]),
  profileRoute,
  rolesRoute.addChildren([rolesIndexRoute, roleRoute]),
  settingsRoute.addChildren([settingsIndexRoute, paySettingsRoute]),
  transactionsRoute.addChildren([transactionsIndexRoute, transactionNewRoute, transactionRoute]),
]);
