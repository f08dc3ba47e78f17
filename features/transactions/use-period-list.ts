// The chosen period's list: its range from today in the organization's zone,
// the previous list kept on screen while another period loads.
import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { todayInZone } from '../../core/datetime';
import { organizationZone } from '../../core/me';
import { useMe } from '../../core/session/use-me';
import { rangeQuery } from './api';
import { periodRange, type Period } from './period-rules';

export function usePeriodList() {
  const me = useMe();
  const zone = organizationZone(me);
  const [period, setPeriod] = useState<Period>('today');
  const deviceToday = todayInZone(zone);
  const { from, to } = periodRange(period, deviceToday);
  const list = useQuery({ ...rangeQuery(from, to), placeholderData: keepPreviousData });
  /** For the day headings: the service's date when the list has one. */
  const today = list.data?.today || deviceToday;
  return { period, setPeriod, list, today, zone };
}

export type PeriodList = ReturnType<typeof usePeriodList>;
