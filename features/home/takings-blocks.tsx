// Today's counter takings: the small "Transaksi hari ini" card and the
// cashier's "Pendapatan hari ini" card with its record button and the jobs
// waiting for acceptance.
import { useQuery } from '@tanstack/react-query';
import clsx from 'clsx';
import { ChevronRight, Plus } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { PathLink } from '../../core/frame/path-link';
import { formatRupiah } from '../../core/money';
import { CountBadge } from '../../core/ui/count-badge';
import { Skeleton } from '../../core/ui/skeleton';
import { buttonClass, cardClass, rowClass } from '../../core/ui/styles';
import { TonePill } from '../../core/ui/tone-pill';
import { jobListQuery } from '../jobs/api';
import { todayQuery as takingsTodayQuery } from '../transactions/api';
import { takingsTotal } from './home-figures';
import type { HomeContext } from './home-data';
import { BlockFailure, HomeSection, SectionLink } from './home-section';

export function TakingsToday({ home }: { home: HomeContext }) {
  const takings = useQuery({ ...takingsTodayQuery(home.date), enabled: home.rights.transactions });
  if (!home.rights.transactions) return null;
  const summary = takings.data?.summary;
  return (
    <HomeSection title={t('home.takings.title')} action={<SectionLink to="/transaksi">{t('home.all')}</SectionLink>}>
      {takings.isError ? (
        <BlockFailure text={t('home.takings.failed')} />
      ) : takings.isPending ? (
        <div role="status" aria-label={t('common.loading')} className="flex flex-col gap-2 px-4 pb-4">
          <Skeleton className="h-7 w-36" />
          <Skeleton className="h-4 w-20" />
        </div>
      ) : (
        <div className="flex flex-col px-4 pb-4">
          <span className="text-2xl font-semibold tabular-nums">{formatRupiah(takingsTotal(summary))}</span>
          <span className="text-sm text-ink-muted">{t('home.takings.count', { count: summary?.count ?? 0 })}</span>
        </div>
      )}
    </HomeSection>
  );
}

function WaitingJobsRow() {
  const jobs = useQuery(jobListQuery('in_progress'));
  const text = t('home.needAction.jobs');
  return (
    <PathLink to="/jobs" className={clsx(cardClass, rowClass)}>
      <span aria-hidden={jobs.data !== undefined} className="min-w-0 flex-1 font-medium">
        {text}
      </span>
      {jobs.isError ? (
        <span className="text-sm text-danger">{t('common.errorTitle')}</span>
      ) : jobs.data ? (
        <CountBadge count={jobs.data.total} label={t('home.needAction.badge', { count: jobs.data.total, text })} />
      ) : (
        <Skeleton className="h-6 w-8 rounded-full" />
      )}
      <ChevronRight aria-hidden className="size-4 text-ink-faint" />
    </PathLink>
  );
}

export function CashierCard({ home }: { home: HomeContext }) {
  const { rights, date } = home;
  const takings = useQuery({ ...takingsTodayQuery(date), enabled: rights.transactions });
  const summary = takings.data?.summary;
  const deposit = summary?.depositTotal ?? 0;
  return (
    <div className="flex flex-col gap-3">
      <section aria-label={t('home.cashier.title')} className={clsx(cardClass, 'flex flex-col gap-3 p-4')}>
        <div className="flex items-baseline justify-between gap-3">
          <h2 className="font-semibold">{t('home.cashier.title')}</h2>
          {summary ? <span className="text-sm text-ink-muted">{t('home.takings.count', { count: summary.count ?? 0 })}</span> : null}
        </div>
        {takings.isError ? (
          <p role="alert" className="text-sm text-danger">
            {t('home.takings.failed')}
          </p>
        ) : !summary ? (
          <div role="status" aria-label={t('common.loading')} className="flex flex-col gap-2">
            <Skeleton className="h-9 w-44" />
            <Skeleton className="h-6 w-56" />
          </div>
        ) : (
          <>
            <p className="text-3xl font-bold tracking-tight tabular-nums">{formatRupiah(takingsTotal(summary))}</p>
            <div className="flex flex-wrap gap-2">
              <TonePill tone="success">
                {t('home.cashier.cash')} {formatRupiah(summary.cashTotal ?? 0)}
              </TonePill>
              <TonePill tone="primary">
                {t('home.cashier.nonCash')} {formatRupiah(summary.nonCashTotal ?? 0)}
              </TonePill>
              {deposit > 0 ? (
                <TonePill tone="warning">
                  {t('home.cashier.deposit')} {formatRupiah(deposit)}
                </TonePill>
              ) : null}
            </div>
          </>
        )}
        {rights.createTransaction ? (
          <PathLink to="/transaksi/new" className={clsx(buttonClass('primary'), 'w-full')}>
            <Plus aria-hidden className="size-4" />
            {t('home.cashier.record')}
          </PathLink>
        ) : null}
      </section>
      {rights.jobsWaiting ? <WaitingJobsRow /> : null}
    </div>
  );
}
