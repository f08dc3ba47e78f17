// /attendance: the signed-in employee's own day and recent history. Entering
// exactly /attendance starts the snapshot (and, with an employee, the history)
// fetch; the record and review paths below it render in its place.
import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import { z } from 'zod/mini';
import { personaOf } from '../../core/access';
import { attendanceGate, defaultLandingPath } from '../../core/gates';
import { followGate } from '../../core/routes/redirect-to';
import { recordId, searchOf } from '../../core/routes/search';
import { byModule, signedInRoute } from '../../core/routes/signed-in-route';
import { ownHistoryQuery, todayQuery } from './api';
import { recordDetailQuery, reviewListQuery } from './record-api';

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
  loader: ({ context }) => {
    void context.queryClient.prefetchQuery(todayQuery());
    const employeeId = context.me.employee?.id;
    if (employeeId) void context.queryClient.prefetchQuery(ownHistoryQuery(employeeId));
  },
  component: lazyRouteComponent(() => import('./attendance-home'), 'AttendanceHome'),
});

const attendanceRecordRoute = createRoute({
  getParentRoute: () => attendanceRoute,
  path: '$recordId',
  validateSearch: searchOf({ from: z.enum(['review', 'team']), employee: recordId }),
  loader: ({ context, params }) => void context.queryClient.prefetchQuery(recordDetailQuery(params.recordId)),
  component: lazyRouteComponent(() => import('./record-screen'), 'RecordScreen'),
});
const attendanceReviewRoute = createRoute({
  getParentRoute: () => attendanceRoute,
  path: 'review',
  beforeLoad: byModule('attendance_review'),
  loader: ({ context }) => void context.queryClient.prefetchQuery(reviewListQuery()),
  component: lazyRouteComponent(() => import('./review-screen'), 'ReviewScreen'),
});

export const attendanceRoutes = attendanceRoute.addChildren([attendanceIndexRoute, attendanceRecordRoute, attendanceReviewRoute]);
