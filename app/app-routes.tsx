// The routes of the signed-in area, assembled below the signed-in route of
// core. Each area's routes come from its feature folder
// (features/<area>/routes.tsx exports `<area>Routes`); areas still without a
// feature come from the stand-ins. A feature plugs in with one import.
import { lazy } from 'react';
import { isMobileTarget } from '../core/build-settings';
import { addFrameCompanion } from '../core/frame/frame-companions';
import { moreRoute, signedInRoute } from '../core/routes/signed-in-route';
import { attendanceRoutes } from '../features/attendance/routes';
import { auditRoutes } from '../features/audit/routes';
import { branchesRoutes } from '../features/branches/routes';
import { employeesRoutes } from '../features/employees/routes';
import { homeRoutes } from '../features/home/routes';
import { jobsRoutes } from '../features/jobs/routes';
import { kasbonRoutes } from '../features/kasbon/routes';
import { payrollRoutes, settingsRoutes } from '../features/payroll/routes';
import { reportsRoutes } from '../features/reports/routes';
import { rolesRoutes } from '../features/roles/routes';
import { transactionsRoutes } from '../features/transactions/routes';
import { assistantRoutes, notificationsRoutes, profileRoutes } from './placeholder-routes';

export const appRoutes = signedInRoute.addChildren([
  homeRoutes,
  assistantRoutes,
  attendanceRoutes,
  auditRoutes,
  branchesRoutes,
  employeesRoutes,
  jobsRoutes,
  kasbonRoutes,
  moreRoute,
  reportsRoutes,
  notificationsRoutes,
  payrollRoutes,
  profileRoutes,
  rolesRoutes,
  settingsRoutes,
  transactionsRoutes,
]);

// Phones keep the clock-out reminder in step on every screen.
if (isMobileTarget()) {
  addFrameCompanion(lazy(() => import('../features/attendance/clock-out-reminder').then((m) => ({ default: m.ClockOutReminder }))));
}
