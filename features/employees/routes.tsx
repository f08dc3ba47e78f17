// /employees (the "Tim" board) and one employee. Loaders only start fetches;
// the screens load their code on first use.
import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import { z } from 'zod/mini';
import { searchOf } from '../../core/routes/search';
import { byModule, signedInRoute } from '../../core/routes/signed-in-route';
import { employeeListQuery, employeeQuery } from './api';

const employeesRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'employees',
  validateSearch: searchOf({
    new: z.pipe(z.literal([1, '1']), z.transform(() => 1 as const)),
    status: z.enum(['present', 'late', 'not_yet']),
  }),
  beforeLoad: byModule('employees'),
  component: lazyRouteComponent(() => import('./employees-area'), 'EmployeesArea'),
});

const employeesIndexRoute = createRoute({
  getParentRoute: () => employeesRoute,
  path: '/',
  loader: ({ context }) => {
    void context.queryClient.prefetchQuery(employeeListQuery);
  },
  component: lazyRouteComponent(() => import('./employees-area'), 'EmployeesIndex'),
});

const employeeRoute = createRoute({
  getParentRoute: () => employeesRoute,
  path: '$employeeId',
  loader: ({ context, params }) => {
    void context.queryClient.prefetchQuery(employeeQuery(params.employeeId));
  },
  component: lazyRouteComponent(() => import('./employee-detail'), 'EmployeeDetailRoute'),
});

export const employeesRoutes = employeesRoute.addChildren([employeesIndexRoute, employeeRoute]);
