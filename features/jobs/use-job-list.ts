// The jobs list's state: the presentation, the chosen chip and its list
// (the previous list stays while another chip's loads), the waiting count
// and the day the rows are grouped against.
import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { todayInZone } from '../../core/datetime';
import { organizationZone } from '../../core/me';
import { useMe } from '../../core/session/use-me';
import { jobListQuery, type JobFilter } from './api';
import { filterChips, jobView } from './job-rules';

export function useJobList() {
  const me = useMe();
  const view = jobView(me);
  const [filter, setFilter] = useState<JobFilter>(() => filterChips(view)[0]!);
  const list = useQuery({ ...jobListQuery(filter), placeholderData: keepPreviousData });
  const waiting = useQuery(jobListQuery('in_progress'));
  const zone = organizationZone(me);
  return {
    view,
    filter,
    setFilter,
    list,
    waitingCount: waiting.data?.jobs.length,
    zone,
    today: list.data?.today || todayInZone(zone),
  };
}

export type JobListState = ReturnType<typeof useJobList>;
