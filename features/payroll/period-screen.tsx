// /payroll/$periodId: a manager's period table, or one line (the `employee`
// parameter, or one's own). Lines that come without their days are fetched
// in full side by side. Mark paid, cancel and day changes share one latch.
import { useQueries, useQuery, useQueryClient } from '@tanstack/react-query';
import { getRouteApi } from '@tanstack/react-router';
import clsx from 'clsx';
import { ChevronRight } from 'lucide-react';
import { useState } from 'react';
import { toast } from 'sonner';
import { hasPayrollStaffView } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { formatDateRange, formatWeekdayDayMonth } from '../../core/datetime';
import { Avatar } from '../../core/frame/avatar';
import { useFrame } from '../../core/frame/frame-context';
import { PathLink } from '../../core/frame/path-link';
import { ApiError, failureText } from '../../core/http';
import type { Me } from '../../core/me';
import { formatRupiah } from '../../core/money';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { ConfirmDialog } from '../../core/ui/confirm-dialog';
import { EmptyState } from '../../core/ui/empty-state';
import { ErrorState } from '../../core/ui/error-state';
import { PageSkeleton, Skeleton } from '../../core/ui/skeleton';
import { StatTile } from '../../core/ui/stat-tile';
import { buttonClass, cardClass, iconButtonClass, rowClass } from '../../core/ui/styles';
import { TonePill } from '../../core/ui/tone-pill';
import { useBusyLatch, type BusyLatch } from '../../core/ui/use-busy-latch';
import { DayPay } from './day-pay';
import { MonthlyExtras } from './monthly-extras';
import { PayBreakdown } from './pay-breakdown';
import { attendanceStatus, deductionText, hasDailyWage, isDownloadable, isFrozen, monthLabel, paidDays, periodTotal } from './pay-figures';
import { afterPeriodChange, cancelPeriod, lineQuery, markPaid, periodQuery, type PayrollLine, type PayrollPeriod } from './period-api';
import { canCancel, canEditDays, canEditExtras, canMarkPaid, summaryLines, withFullLines } from './period-rules';
import { PayrollScreen } from './payroll-screen';
import { SlipButton } from './slip-button';
import { PeriodPill } from './period-pill';

const route = getRouteApi('/_app/payroll/$periodId');

export function PeriodScreen() {
  const me = useMe();
  const { periodId } = route.useParams();
  const { employee } = route.useSearch();
  const query = useQuery(periodQuery(periodId));
  const missing = summaryLines(query.data);
  const full = useQueries({ queries: missing.map((line) => lineQuery(periodId, line.employeeId)) });
  const latch = useBusyLatch();
  const manager = hasPayrollStaffView(me);
  const period = query.data;
  const lines = period ? withFullLines(period, full.map((q) => q.data)) : [];
  const shown = period ? (employee ? lines.find((l) => l.employeeId === employee) : manager ? undefined : lines[0]) : undefined;
  const label = period ? monthLabel(period.year, period.month) : t('payPeriods.title');
  const title = manager && employee && shown ? shown.employeeDisplayName : label;

  let body;
  if (query.isPending) body = <PageSkeleton />;
  else if (query.isError) {
    const notFound = query.error instanceof ApiError && query.error.status === 404;
    body = (
      <div className="flex flex-col items-center gap-3">
        <ErrorState message={notFound ? t('payPeriods.notFound') : t('payPeriods.loadFailed')} {...(notFound ? {} : { onRetry: () => void query.refetch() })} />
        <PathLink to="/payroll" className={buttonClass('outline')}>
          {t('payPeriods.back')}
        </PathLink>
      </div>
    );
  } else if (employee || !manager) {
    body = shown ? (
      <LineView me={me} period={period!} line={shown} manager={manager} latch={latch} loadingDays={shown.days === undefined} />
    ) : (
      <div className="flex flex-col items-center gap-3">
        <EmptyState title={manager ? t('payPeriods.notFound') : t('payPeriods.emptyPeriod')} />
        <PathLink to={`/payroll/${periodId}`} className={buttonClass('outline')}>
          {t('payPeriods.back')}
        </PathLink>
      </div>
    );
  } else body = <PeriodTable me={me} period={period!} lines={lines} latch={latch} />;
  return <PayrollScreen title={title}>{body}</PayrollScreen>;
}


const zeroDash = (amount: number) => (amount === 0 ? '–' : formatRupiah(amount));

function PeriodActions({ me, period, latch }: { me: Me; period: PayrollPeriod; latch: BusyLatch }) {
  const client = useQueryClient();
  const { mode } = useFrame();
  const [asking, setAsking] = useState<'paid' | 'cancel' | null>(null);
  const run = (action: () => Promise<void>, done: string, failed: string) =>
    void latch.run(async () => {
      try {
        await action();
        toast.success(done);
        setAsking(null);
        void afterPeriodChange(client, period.id);
      } catch (error) {
        toast.error(failureText(error, failed));
      }
    });
  const paid = canMarkPaid(me, period.status);
  const cancel = canCancel(me, period.status);
  if (!paid && !cancel) return null;
  return (
    <div className="flex flex-wrap gap-2">
      {cancel ? (
        <Button variant="dangerText" disabled={latch.busy} onClick={() => setAsking('cancel')}>
          {mode === 'mobile' ? t('payPeriods.cancel.action') : t('payPeriods.cancel.actionShort')}
        </Button>
      ) : null}
      {paid ? (
        <Button disabled={latch.busy} onClick={() => setAsking('paid')}>
          {t('payPeriods.markPaid.action')}
        </Button>
      ) : null}
      <ConfirmDialog
        open={asking === 'paid'}
        onOpenChange={(open) => setAsking(open ? 'paid' : null)}
        title={t('payPeriods.markPaid.title')}
        text={t('payPeriods.markPaid.text')}
        confirmLabel={t('payPeriods.markPaid.action')}
        onConfirm={() => run(() => markPaid(period.id), t('payPeriods.markPaid.done'), t('payPeriods.markPaid.failed'))}
        sending={latch.busy}
      />
      <ConfirmDialog
        open={asking === 'cancel'}
        onOpenChange={(open) => setAsking(open ? 'cancel' : null)}
        title={t('payPeriods.cancel.title')}
        text={t('payPeriods.cancel.text')}
        confirmLabel={t('payPeriods.cancel.action')}
        onConfirm={() => run(() => cancelPeriod(period.id), t('payPeriods.cancel.done'), t('payPeriods.cancel.failed'))}
        sending={latch.busy}
        destructive
      />
    </div>
  );
}

function PeriodTable({ me, period, lines, latch }: { me: Me; period: PayrollPeriod; lines: PayrollLine[]; latch: BusyLatch }) {
  const { mode } = useFrame();
  const total = periodTotal(lines);
  const span = formatDateRange(period.from, period.to);
  const linePath = (line: PayrollLine) => ({ to: `/payroll/${period.id}`, search: { employee: line.employeeId } });
  const count = t('payPeriods.employees', { count: lines.length });
  return (
    <div className="flex flex-col gap-4">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <PeriodPill status={period.status} />
        <PeriodActions me={me} period={period} latch={latch} />
      </div>
      {mode === 'mobile' ? (
        <div className={clsx(cardClass, 'flex flex-col gap-1 p-4')}>
          <span className="text-sm text-ink-muted">{t('payPeriods.figure.total')}</span>
          <span className="text-2xl font-bold tabular-nums">{formatRupiah(total)}</span>
          <span className="text-sm text-ink-muted">{`${count} · ${span}`}</span>
        </div>
      ) : (
        <div className="grid grid-cols-3 gap-3">
          <StatTile label={t('payPeriods.figure.total')} value={formatRupiah(total)} detail={mode === 'sidebar' ? count : undefined} />
          <StatTile label={t('payPeriods.figure.employees')} value={lines.length} />
          <StatTile label={t('payPeriods.figure.span')} value={span} />
        </div>
      )}
      {isFrozen(period.status) ? <p className="rounded-xl bg-success-soft px-4 py-3 text-sm text-success">{t('payPeriods.frozen')}</p> : null}
      {lines.length === 0 ? (
        <EmptyState title={t('payPeriods.emptyPeriod')} />
      ) : mode === 'mobile' ? (
        <ul className={clsx(cardClass, 'divide-y divide-line')}>
          {lines.map((line) => {
            const subtitle = [
              line.paidAttendanceDays > 0 ? t('payPeriods.days', { days: paidDays(line) }) : '',
              line.jobCount > 0 ? t('payPeriods.jobs', { count: line.jobCount }) : '',
            ].filter(Boolean);
            return (
              <li key={line.employeeId}>
                <PathLink {...linePath(line)} className={rowClass}>
                  <Avatar name={line.employeeDisplayName} tone="soft" />
                  <span className="flex min-w-0 flex-1 flex-col">
                    <span className="truncate font-medium">{line.employeeDisplayName}</span>
                    {subtitle.length ? <span className="text-[13px] text-ink-muted">{subtitle.join(' · ')}</span> : null}
                  </span>
                  <span className="font-semibold tabular-nums">{formatRupiah(line.net)}</span>
                </PathLink>
              </li>
            );
          })}
        </ul>
      ) : (
        <LineTable lines={lines} wide={mode === 'sidebar'} linkOf={linePath} />
      )}
    </div>
  );
}

function LineTable({ lines, wide, linkOf }: { lines: PayrollLine[]; wide: boolean; linkOf: (line: PayrollLine) => { to: string; search: { employee: string } } }) {
  const head = wide
    ? ['employee', 'present', 'wage', 'jobShare', 'meal', 'kasbon', 'net'] as const
    : ['employee', 'presentDays', 'jobs', 'meal', 'kasbonShort', 'netShort'] as const;
  return (
    <div className={clsx(cardClass, 'overflow-x-auto')}>
      <table className="w-full text-sm">
        <thead className="bg-surface-muted text-left text-ink-muted">
          <tr>
            {head.map((key, i) => (
              <th key={key} scope="col" className={clsx('px-3 py-2.5 font-medium', i > 0 && 'text-right')}>
                {t(`payPeriods.column.${key}`)}
              </th>
            ))}
            {wide ? <th scope="col" className="w-10"><span className="sr-only">{t('payPeriods.openLine')}</span></th> : null}
          </tr>
        </thead>
        <tbody className="divide-y divide-line">
          {lines.map((line) => {
            const link = linkOf(line);
            const kasbon = <span className={clsx(line.kasbonDeduction > 0 && 'text-danger')}>{line.kasbonDeduction > 0 ? deductionText(line.kasbonDeduction) : '–'}</span>;
            const cells = wide
              ? [t('payPeriods.days', { days: paidDays(line) }), zeroDash(line.fixedSalary), zeroDash(line.jobEmployeeShare), zeroDash(line.mealAllowance), kasbon, formatRupiah(line.net)]
              : [paidDays(line), zeroDash(line.jobEmployeeShare), zeroDash(line.mealAllowance), kasbon, formatRupiah(line.net)];
            return (
              <tr key={line.employeeId} className="hover:bg-surface-muted">
                <th scope="row" className="px-3 py-2.5 text-left font-medium">
                  <PathLink {...link} className="hover:underline">
                    {line.employeeDisplayName}
                  </PathLink>
                </th>
                {cells.map((cell, i) => (
                  <td key={i} className={clsx('px-3 py-2.5 text-right tabular-nums', i === cells.length - 1 && 'font-semibold')}>
                    {cell}
                  </td>
                ))}
                {wide ? (
                  <td className="px-1">
                    <PathLink {...link} className={iconButtonClass} aria-label={`${t('payPeriods.openLine')} ${line.employeeDisplayName}`}>
                      <ChevronRight aria-hidden className="size-4" />
                    </PathLink>
                  </td>
                ) : null}
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}

function LineView({ me, period, line, manager, latch, loadingDays }: { me: Me; period: PayrollPeriod; line: PayrollLine; manager: boolean; latch: BusyLatch; loadingDays: boolean }) {
  const label = monthLabel(period.year, period.month);
  const jobs = line.jobs ?? [];
  const attendance = line.attendance ?? [];
  const kasbon = line.kasbon ?? [];
  const editor = canEditDays(me, period.status);
  return (
    <div className="flex flex-col gap-4">
      {/* The frame's back control leads a manager to the period table. */}
      <div className="flex items-center justify-end gap-2">
        <PeriodPill status={period.status} />
        {isDownloadable(period.status) ? <SlipButton me={me} period={period} line={line} withRole={!manager} round /> : null}
      </div>
      <section className={clsx(cardClass, 'flex flex-col gap-1 p-4')}>
        <span className="text-sm text-ink-muted">{t('payPeriods.netOf', { month: label })}</span>
        <span className="text-3xl font-bold tracking-tight tabular-nums">{formatRupiah(line.net)}</span>
        {line.net === 0 && line.jobCount === 0 && line.paidAttendanceDays === 0 && attendance.length === 0 ? (
          <span className="text-sm text-ink-muted">{t('payPeriods.nothingCounted')}</span>
        ) : null}
      </section>
      {isFrozen(period.status) ? <p className="rounded-xl bg-success-soft px-4 py-3 text-sm text-success">{t('payPeriods.frozen')}</p> : null}
      <section className={clsx(cardClass, 'px-4 py-1')}>
        <PayBreakdown line={line} detail />
      </section>
      {hasDailyWage(line) ? (
        loadingDays ? (
          <Skeleton className="h-40" />
        ) : (line.days ?? []).length > 0 ? (
          <DayPay periodId={period.id} line={line} editor={editor} latch={latch} />
        ) : null
      ) : null}
      {canEditExtras(me, period.status) ? <MonthlyExtras periodId={period.id} line={line} /> : null}
      {jobs.length > 0 ? (
        <ListSection title={t('payPeriods.section.jobs')}>
          {jobs.map((job) => (
            <li key={job.jobId} className="flex items-center gap-3 px-4 py-3">
              <span className="flex min-w-0 flex-1 flex-col">
                <span className="truncate">{job.description}</span>
                <span className="text-[13px] text-ink-muted">{formatWeekdayDayMonth(job.localDate)}</span>
              </span>
              <span className="tabular-nums">{formatRupiah(job.employeeShareAmount)}</span>
            </li>
          ))}
        </ListSection>
      ) : null}
      {attendance.length > 0 ? (
        <ListSection title={t('payPeriods.section.attendance')}>
          {attendance.map((day) => {
            const status = attendanceStatus(day.status);
            return (
              <li key={day.attendanceRecordId} className="flex items-center gap-3 px-4 py-3">
                <span className="min-w-0 flex-1">{formatWeekdayDayMonth(day.localDate)}</span>
                <span className="flex flex-col items-end">
                  <TonePill tone={status.tone}>{status.label}</TonePill>
                  {day.mealEligible ? <span className="text-[13px] text-ink-muted">{t('payPeriods.mealOf', { amount: formatRupiah(day.mealAllowanceAmount) })}</span> : null}
                </span>
              </li>
            );
          })}
        </ListSection>
      ) : null}
      {kasbon.length > 0 ? (
        <ListSection title={t('payPeriods.section.kasbon')}>
          {kasbon.map((item) => (
            <li key={item.cashAdvanceId} className="flex items-center justify-between gap-3 px-4 py-3">
              <PathLink to={`/kasbon/${item.cashAdvanceId}`} className="hover:underline">
                Kasbon
              </PathLink>
              <span className="flex flex-col items-end">
                <span className="text-danger tabular-nums">{deductionText(item.amount)}</span>
                {item.ledgerId ? <span className="text-[13px] text-success">{t('payPeriods.booked')}</span> : null}
              </span>
            </li>
          ))}
        </ListSection>
      ) : null}
    </div>
  );
}

function ListSection({ title, children }: { title: string; children: React.ReactNode }) {
  return (
    <section className="flex flex-col gap-2">
      <h2 className="text-sm font-semibold text-ink-muted">{title}</h2>
      <ul className={clsx(cardClass, 'divide-y divide-line')}>{children}</ul>
    </section>
  );
}
