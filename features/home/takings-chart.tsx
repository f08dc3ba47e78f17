// "Pendapatan 7 hari": one bar per day of the week ending with the home date,
// each day's takings read from its own day query.
import { useQueries } from '@tanstack/react-query';
import { BarColumns } from '../../core/charts/bar-columns';
import { t } from '../../core/catalogue/translate';
import { WEEKDAYS_SHORT } from '../../core/datetime';
import { formatRupiah } from '../../core/money';
import { Skeleton } from '../../core/ui/skeleton';
import { dayQuery } from '../transactions/api';
import { CHART_HEIGHTS, chartDates, takingsTotal } from './home-figures';
import type { HomeContext } from './home-data';
import { BlockFailure, HomeSection, SectionLink } from './home-section';

const weekdayOf = (date: string) => WEEKDAYS_SHORT[new Date(`${date}T00:00:00Z`).getUTCDay()] ?? date;

export function TakingsChart({ home }: { home: HomeContext }) {
  const dates = chartDates(home.date);
  const days = useQueries({ queries: dates.map((date) => ({ ...dayQuery(date), enabled: home.rights.transactions })) });
  if (!home.rights.transactions) return null;
  const title = t('desktop.owner.chart');
  let body;
  if (days.some((day) => day.isError)) body = <BlockFailure text={t('desktop.owner.chartFailed')} />;
  else if (days.some((day) => day.isPending)) body = <Skeleton className="mx-4 mb-4 h-[184px]" />;
  else {
    const columns = dates.map((date, index) => {
      const value = takingsTotal(days[index]?.data?.summary);
      const weekday = weekdayOf(date);
      return {
        key: date,
        value,
        label: weekday,
        title: t('desktop.owner.chartBar', { weekday, amount: formatRupiah(value) }),
        emphasis: index === dates.length - 1 ? ('strong' as const) : ('faded' as const),
      };
    });
    body = <BarColumns label={title} columns={columns} rule={CHART_HEIGHTS} className="h-[184px] px-4 pb-4" />;
  }
  return (
    <HomeSection title={title} action={home.rights.reportsLink ? <SectionLink to="/laporan">{t('desktop.owner.reports')}</SectionLink> : null}>
      {body}
    </HomeSection>
  );
}
