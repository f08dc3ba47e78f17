// /payroll: the organization's periods for a manager; for everyone else their
// own pay, the newest month as a slip card and the earlier ones below it.
import { useQuery } from '@tanstack/react-query';
import clsx from 'clsx';
import { ChevronRight, Wallet } from 'lucide-react';
import { hasPayrollStaffView } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { formatDateLong, localDateOf, todayInZone } from '../../core/datetime';
import { PathLink } from '../../core/frame/path-link';
import type { Me } from '../../core/me';
import { organizationZone } from '../../core/me';
import { formatRupiah } from '../../core/money';
import { useMe } from '../../core/session/use-me';
import { EmptyState } from '../../core/ui/empty-state';
import { ErrorState } from '../../core/ui/error-state';
import { Skeleton, SkeletonRows } from '../../core/ui/skeleton';
import { buttonClass, cardClass, rowClass } from '../../core/ui/styles';
import { isDownloadable, monthLabel } from './pay-figures';
import { PayBreakdown } from './pay-breakdown';
import { ownPayQuery, periodsQuery, type PayrollPeriod } from './period-api';
import { PayrollScreen } from './payroll-screen';
import { SlipButton } from './slip-button';
import { PeriodPill } from './period-pill';

export function PayrollIndex() {
  const me = useMe();
  return <PayrollScreen title={t('payPeriods.title')}>{hasPayrollStaffView(me) ? <ManagerPeriods me={me} /> : <OwnPay me={me} />}</PayrollScreen>;
}


const periodPath = (period: PayrollPeriod) => `/payroll/${period.id}`;

function EarlierList({ periods, children }: { periods: PayrollPeriod[]; children: (period: PayrollPeriod) => React.ReactNode }) {
  if (periods.length === 0) return null;
  return (
    <section className="flex flex-col gap-2" aria-labelledby="payroll-earlier">
      <h2 id="payroll-earlier" className="text-sm font-semibold text-ink-muted">
        {t('payPeriods.earlier')}
      </h2>
      <ul className={clsx(cardClass, 'divide-y divide-line')}>
        {periods.map((period) => (
          <li key={period.id}>
            <PathLink to={periodPath(period)} className={rowClass}>
              {children(period)}
              <ChevronRight aria-hidden className="size-4 shrink-0 text-ink-faint" />
            </PathLink>
          </li>
        ))}
      </ul>
    </section>
  );
}

function ManagerPeriods({ me }: { me: Me }) {
  const query = useQuery(periodsQuery);
  if (query.isPending) return <SkeletonRows count={3} />;
  if (query.isError) return <ErrorState message={t('payPeriods.loadFailed')} onRetry={() => void query.refetch()} />;
  const today = todayInZone(organizationZone(me));
  const [year, month] = [Number(today.slice(0, 4)), Number(today.slice(5, 7))];
  const current = query.data.find((p) => p.year === year && p.month === month && p.status !== 'cancelled');
  const others = query.data.filter((p) => p !== current);
  if (!current && others.length === 0) return <EmptyState icon={Wallet} title={t('payPeriods.empty')} />;
  return (
    <div className="flex flex-col gap-5">
      {current ? (
        <div className={clsx(cardClass, 'flex items-center gap-3 p-4')}>
          <div className="flex min-w-0 flex-1 flex-col gap-1">
            <span className="text-lg font-semibold">{monthLabel(current.year, current.month)}</span>
            <PeriodPill status={current.status} />
          </div>
          <PathLink to={periodPath(current)} className={buttonClass('primary')}>
            {t('payPeriods.open')}
          </PathLink>
        </div>
      ) : null}
      <EarlierList periods={others}>
        {(period) => (
          <>
            <span className="min-w-0 flex-1 font-medium">{monthLabel(period.year, period.month)}</span>
            <PeriodPill status={period.status} />
          </>
        )}
      </EarlierList>
    </div>
  );
}

function OwnPay({ me }: { me: Me }) {
  const query = useQuery(ownPayQuery);
  if (query.isPending) return <Skeleton className="h-72" />;
  if (query.isError) return <ErrorState message={t('payPeriods.loadFailed')} onRetry={() => void query.refetch()} />;
  const zone = organizationZone(me);
  const thisYear = Number(todayInZone(zone).slice(0, 4));
  const label = (p: PayrollPeriod) => monthLabel(p.year, p.month, { nameOnly: p.year === thisYear });
  const [first, ...others] = query.data;
  const line = first?.payrolls?.[0];
  if (!first || !line) return <EmptyState icon={Wallet} title={t('payPeriods.empty')} />;
  const paidOn = first.status === 'paid' ? localDateOf(first.paidAt, zone) : undefined;
  return (
    <div className="flex flex-col gap-5">
      <section className={clsx(cardClass, 'flex flex-col gap-3 p-4')} aria-label={label(first)}>
        <div className="flex items-center justify-between gap-2">
          <span className="font-semibold">{label(first)}</span>
          <PeriodPill status={first.status} />
        </div>
        <div className="flex flex-col">
          <span className="text-sm text-ink-muted">{t('payPeriods.net')}</span>
          <span className="text-3xl font-bold tracking-tight tabular-nums">{formatRupiah(line.net)}</span>
          {paidOn ? <span className="text-sm text-ink-muted">{t('payPeriods.paidOn', { date: formatDateLong(paidOn) })}</span> : null}
        </div>
        <hr className="border-line" />
        <PayBreakdown line={line} detail={false} />
        {isDownloadable(first.status) ? <SlipButton me={me} period={first} line={line} withRole /> : null}
      </section>
      <EarlierList periods={others}>
        {(period) => (
          <>
            <span className="min-w-0 flex-1 font-medium">{label(period)}</span>
            <span className="tabular-nums">{formatRupiah(period.payrolls?.[0]?.net ?? 0)}</span>
            <PeriodPill status={period.status} />
          </>
        )}
      </EarlierList>
    </div>
  );
}
