// The home screen's shared reads: the principal with its rights, the home
// date and month, the team of the day and the need-action counts. Every
// query comes from the feature that owns it and runs only under its condition.
import { useQuery } from '@tanstack/react-query';
import { useMemo } from 'react';
import { organizationZone, type Me } from '../../core/me';
import { useMe } from '../../core/session/use-me';
import { todayQuery } from '../attendance/api';
import { reviewCountQuery, todayRecordsQuery } from '../attendance/record-api';
import { employeeListQuery, type Employee } from '../employees/api';
import { jobListQuery } from '../jobs/api';
import { pendingAdvancesQuery } from '../kasbon/api';
import {
  homeDate,
  homeMonth,
  homeRights,
  needActionKeys,
  needActionState,
  notYetList,
  teamCounts,
  type CountSource,
  type HomeRights,
  type NeedActionState,
  type TeamCounts,
} from './home-figures';

export interface HomeContext {
  me: Me;
  rights: HomeRights;
  zone: string;
  date: string;
  month: string;
  snapshot: ReturnType<typeof useSnapshot>;
}

function useSnapshot(rights: HomeRights) {
  return useQuery({ ...todayQuery(), enabled: rights.snapshot });
}

export function useHomeContext(): HomeContext {
  const me = useMe();
  const rights = useMemo(() => homeRights(me), [me]);
  const snapshot = useSnapshot(rights);
  return {
    me,
    rights,
    zone: organizationZone(me),
    date: homeDate(me, snapshot.data?.evaluation?.localDate),
    month: homeMonth(me),
    snapshot,
  };
}

export type TeamToday =
  | { state: 'loading' }
  | { state: 'error' }
  | { state: 'ready'; counts: TeamCounts; notYet: Employee[] };

/** The team's tiles and "Belum" list, once the whole day (and the employee list, when it may be read) has come. */
export function useTeamToday({ rights, date }: Pick<HomeContext, 'rights' | 'date'>): TeamToday {
  const records = useQuery({ ...todayRecordsQuery(date), enabled: rights.viewAll && date !== '' });
  const employees = useQuery({ ...employeeListQuery, enabled: rights.viewAll && rights.employees });
  return useMemo((): TeamToday => {
    if (records.isError || (rights.employees && employees.isError)) return { state: 'error' };
    if (!records.data || (rights.employees && !employees.data)) return { state: 'loading' };
    const list = rights.employees ? (employees.data?.employees ?? []) : undefined;
    return {
      state: 'ready',
      counts: teamCounts(list, records.data.records ?? [], records.data.counts),
      notYet: list ? notYetList(list, records.data.records ?? []) : [],
    };
  }, [records.isError, records.data, employees.isError, employees.data, rights.employees]);
}

function source(query: { status: CountSource['status'] }, count: number | undefined): CountSource {
  return { status: query.status, count };
}

/** The need-action rows the principal qualifies for, with their counts. */
export function useNeedAction(rights: HomeRights, { reviewFirst = false } = {}): { keys: ReturnType<typeof needActionKeys>; state: NeedActionState } {
  const advances = useQuery({ ...pendingAdvancesQuery(), enabled: rights.advancesRow });
  const jobs = useQuery({ ...jobListQuery('in_progress'), enabled: rights.jobsWaiting });
  const review = useQuery({ ...reviewCountQuery(), enabled: rights.review });
  const keys = needActionKeys(rights, { reviewFirst });
  const state = needActionState(keys, {
    advances: source(advances, advances.data?.counts?.pending),
    jobs: source(jobs, jobs.data?.total),
    review: source(review, review.data?.counts?.total),
  });
  return { keys, state };
}
