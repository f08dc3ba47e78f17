// The month so far: the job report's fee line and the counter's takings line,
// each with its own loading and failure; and the pay period of the month.
import { useQuery } from '@tanstack/react-query';
import clsx from 'clsx';
import { ChevronRight } from 'lucide-react';
import type { ReactNode } from 'react';
import { t } from '../../core/catalogue/translate';
import { MONTHS } from '../../core/datetime';
import { PathLink } from '../../core/frame/path-link';
import { formatRupiah } from '../../core/money';
import { Skeleton } from '../../core/ui/skeleton';
import { buttonClass, cardClass, rowClass } from '../../core/ui/styles';
import { TonePill } from '../../core/ui/tone-pill';
import { periodsQuery } from '../payroll/period-api';
import { PeriodPill } from '../payroll/period-pill';
import { reportQuery } from '../reports/api';
import { monthQuery } from '../transactions/api';
import { jobTotals, monthPayroll, takingsTotal } from './home-figures';
import type { HomeContext } from './home-data';
import { HomeSection, SectionLink } from './home-section';

export function monthName(month: string): string {
  return MONTHS[Number(month.slice(5, 7)) - 1] ?? month;
}

function Line({ title, count, amount, chips, loading }: { title: string; count: ReactNode; amount?: string; chips?: ReactNode; loading: boolean }) {
  return (
    <div className="flex flex-col gap-1.5 px-4 py-3">
      <div className="flex items-baseline justify-between gap-3">
        <span className="font-medium">{title}</span>
        {loading ? <Skeleton className="h-4 w-20" /> : <span className="text-sm text-ink-muted">{count}</span>}
      </div>
      {loading ? <Skeleton className="h-6 w-32" /> : amount !== undefined ? <span className="text-xl font-semibold tabular-nums">{amount}</span> : null}
      {!loading && chips ? <div className="flex flex-wrap gap-2">{chips}</div> : null}
    </div>
  );
}

function JobsLine({ month }: { month: string }) {
  const report = useQuery(reportQuery('jobs', { period: month }));
  if (report.isError) return <Line title={t('home.month.jobs')} count={<span className="text-danger">{t('home.month.jobsFailed')}</span>} loading={false} />;
  const totals = jobTotals(report.data?.totals);
  return (
    <Line
      title={t('home.month.jobs')}
      loading={report.isPending}
      count={t('home.month.jobCount', { count: totals.jobCount })}
      amount={formatRupiah(totals.jobRevenue)}
      chips={
        <>
          <TonePill tone="neutral">
            {t('home.month.employeeShare')} {formatRupiah(totals.employeeShare)}
          </TonePill>
          <TonePill tone="primary">
            {t('home.month.companyShare')} {formatRupiah(totals.companyShare)}
          </TonePill>
        </>
      }
    />
  );
}

function TakingsLine({ date }: { date: string }) {
  const takings = useQuery(monthQuery(date));
  if (takings.isError) return <Line title={t('home.month.takings')} count={<span className="text-danger">{t('home.month.takingsFailed')}</span>} loading={false} />;
  const summary = takings.data?.summary;
  return (
    <Line
      title={t('home.month.takings')}
      loading={takings.isPending}
      count={t('home.takings.count', { count: summary?.count ?? 0 })}
      amount={formatRupiah(takingsTotal(summary))}
    />
  );
}

/** Titled with the month's name; shown when at least one of its lines applies. */
export function MonthSummary({ home }: { home: HomeContext }) {
  const { rights, date, month } = home;
  if (date === '' || (!rights.jobReport && !rights.monthTakings)) return null;
  return (
    <HomeSection title={monthName(month)} action={rights.reportsLink ? <SectionLink to="/laporan">{t('home.month.reports')}</SectionLink> : null}>
      <div className="divide-y divide-line border-t border-line">
        {rights.jobReport ? <JobsLine month={month} /> : null}
        {rights.monthTakings ? <TakingsLine date={date} /> : null}
      </div>
    </HomeSection>
  );
}

/** "Gaji {month}" with the period's status: a whole-card link on the phone, a "Lihat gaji" button in the wide frames. */
export function MonthPayroll({ home, button }: { home: HomeContext; button: boolean }) {
  const periods = useQuery({ ...periodsQuery, enabled: home.rights.payrollStaff });
  const period = monthPayroll(periods.data, home.month);
  if (!home.rights.payrollStaff || !period) return null;
  const title = t('home.payroll.title', { month: monthName(home.month) });
  const to = `/payroll/${encodeURIComponent(period.id)}`;
  if (button) {
    return (
      <section aria-label={title} className={clsx(cardClass, 'flex items-center gap-3 p-4')}>
        <span className="min-w-0 flex-1 font-semibold">{title}</span>
        <PeriodPill status={period.status} />
        <PathLink to={to} className={buttonClass('outline', 'compact')}>
          {t('home.payroll.open')}
        </PathLink>
      </section>
    );
  }
  return (
    <PathLink to={to} className={clsx(cardClass, rowClass)}>
      <span className="min-w-0 flex-1 font-semibold">{title}</span>
      <PeriodPill status={period.status} />
      <ChevronRight aria-hidden className="size-4 text-ink-faint" />
    </PathLink>
  );
}
