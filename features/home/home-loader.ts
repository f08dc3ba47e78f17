// What entering "/" starts fetching, without waiting: the persona's reads,
// for the cached snapshot's date or else today in the organization's zone.
import type { QueryClient } from '@tanstack/react-query';
import type { Me } from '../../core/me';
import { attendanceKeys, todayQuery, type TodaySnapshot } from '../attendance/api';
import { reviewCountQuery, todayRecordsQuery } from '../attendance/record-api';
import { employeeListQuery } from '../employees/api';
import { jobListQuery, todayJobsQuery } from '../jobs/api';
import { pendingAdvancesQuery } from '../kasbon/api';
import { ownPayQuery, periodsQuery } from '../payroll/period-api';
import { reportQuery } from '../reports/api';
import { monthQuery, todayQuery as takingsTodayQuery } from '../transactions/api';
import { homeDate, homeMonth, preloadPlan, type PreloadKey } from './home-figures';

export function startHomeFetches(queryClient: QueryClient, me: Me): void {
  const cached = queryClient.getQueryData<TodaySnapshot>(attendanceKeys.today);
  const date = homeDate(me, cached?.evaluation?.localDate);
  const month = homeMonth(me);
  const start: Record<PreloadKey, () => Promise<unknown>> = {
    today: () => queryClient.prefetchQuery(todayQuery()),
    employees: () => queryClient.prefetchQuery(employeeListQuery),
    teamRecords: () => queryClient.prefetchQuery(todayRecordsQuery(date)),
    reviewCount: () => queryClient.prefetchQuery(reviewCountQuery()),
    advanceCounts: () => queryClient.prefetchQuery(pendingAdvancesQuery()),
    jobReport: () => queryClient.prefetchQuery(reportQuery('jobs', { period: month })),
    monthTakings: () => queryClient.prefetchQuery(monthQuery(date)),
    jobsWaiting: () => queryClient.prefetchQuery(jobListQuery('in_progress')),
    payrollPeriods: () => queryClient.prefetchQuery(periodsQuery),
    takingsToday: () => queryClient.prefetchQuery(takingsTodayQuery(date)),
    jobsToday: () => queryClient.prefetchQuery(todayJobsQuery(date)),
    ownPay: () => queryClient.prefetchQuery(ownPayQuery),
  };
  for (const key of preloadPlan(me)) void start[key]();
}
