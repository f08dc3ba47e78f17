// /jobs, /jobs/new and /jobs/$jobId behind the module `jobs`. Entering the
// list starts the default filter's fetch and the waiting list's; a job
// starts its own; the form starts the directory and the own record it needs.
import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import { can } from '../../core/access';
import { assigneeDirectoryQuery } from '../../core/assignee-directory';
import { jobsGate } from '../../core/gates';
import { followGate } from '../../core/routes/redirect-to';
import { signedInRoute } from '../../core/routes/signed-in-route';
import { employeeQuery } from '../employees/api';
import { jobListQuery, jobQuery } from './api';
import { filterChips, jobView } from './job-rules';

const jobsRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'jobs',
  beforeLoad: ({ context }) => followGate(jobsGate(context.me)),
  component: lazyRouteComponent(() => import('./jobs-area'), 'JobsArea'),
});

const jobsIndexRoute = createRoute({
  getParentRoute: () => jobsRoute,
  path: '/',
  loader: ({ context }) => {
    const first = filterChips(jobView(context.me))[0]!;
    void context.queryClient.prefetchQuery(jobListQuery(first));
    if (first !== 'in_progress') void context.queryClient.prefetchQuery(jobListQuery('in_progress'));
  },
  component: lazyRouteComponent(() => import('./jobs-area'), 'JobsIndex'),
});

const jobNewRoute = createRoute({
  getParentRoute: () => jobsRoute,
  path: 'new',
  loader: ({ context }) => {
    const { me, queryClient } = context;
    if (can(me, 'job.create_for_others')) void queryClient.prefetchQuery(assigneeDirectoryQuery());
    if (can(me, 'job.create_own') && me.employee) void queryClient.prefetchQuery(employeeQuery(me.employee.id));
  },
  component: lazyRouteComponent(() => import('./new-job-screen'), 'NewJobScreen'),
});

const jobRoute = createRoute({
  getParentRoute: () => jobsRoute,
  path: '$jobId',
  loader: ({ context, params }) => {
    void context.queryClient.prefetchQuery(jobQuery(params.jobId));
  },
  component: lazyRouteComponent(() => import('./job-detail-screen'), 'JobDetailScreen'),
});

export const jobsRoutes = jobsRoute.addChildren([jobsIndexRoute, jobNewRoute, jobRoute]);
