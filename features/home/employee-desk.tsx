// The employee's home in the sidebar frame: today's attendance, the month's
// figures, the latest days, today's jobs and the latest payslip.
import { useQuery } from '@tanstack/react-query';
import clsx from 'clsx';
import { t } from '../../core/catalogue/translate';
import { formatTime, formatWeekdayShort } from '../../core/datetime';
import { PathLink } from '../../core/frame/path-link';
import { formatRupiah } from '../../core/money';
import { StatTile } from '../../core/ui/stat-tile';
import { cardClass, focusRing } from '../../core/ui/styles';
import { ownHistoryQuery } from '../attendance/api';
import { AttendanceStatusPill } from '../attendance/attendance-status-pill';
import { TodayAttendanceCard } from '../attendance/today-attendance-card';
import { paidDays } from '../payroll/pay-figures';
import { SlipButton } from '../payroll/slip-button';
import { payslipPeriod } from './home-figures';
import type { HomeContext } from './home-data';
import { HomeSection, SectionLink } from './home-section';
import { monthName } from './month-summary';
import { useOwnBalances } from './own-balances';
import { DeskTable, RecordLink, TableMessage, tdClass } from './table-states';
import { TodaysJobs } from './todays-jobs';

function MonthTiles({ home }: { home: HomeContext }) {
  const { rights } = home;
  const { pay, advances, line } = useOwnBalances(home);
  const payShown = rights.ownPay && !pay.isError;
  const kasbonShown = rights.ownAdvances && !advances.isError;
  if (!payShown && !kasbonShown) return null;
  const loading = pay.isPending;
  const net = line ? formatRupiah(line.net) : '—';
  return (
    <div className="grid grid-cols-2 gap-4 xl:grid-cols-4">
      {payShown ? (
        <>
          <StatTile
            label={t('desktop.employee.present', { month: monthName(home.month) })}
            value={t('desktop.employee.days', { days: line ? paidDays(line) : '0' })}
            loading={loading}
          />
          {rights.jobs ? <StatTile label={t('desktop.employee.jobs')} value={String(line?.jobCount ?? 0)} loading={loading} /> : null}
          <StatTile label={t('desktop.employee.pay')} value={net} loading={loading} link={{ to: '/payroll', label: `${t('desktop.employee.pay')} ${net}` }} />
        </>
      ) : null}
      {kasbonShown ? (
        <StatTile
          label={t('desktop.employee.kasbon')}
          value={formatRupiah(advances.data?.outstandingTotal ?? 0)}
          loading={advances.isPending}
          link={{ to: '/kasbon', label: `${t('desktop.employee.kasbon')} ${formatRupiah(advances.data?.outstandingTotal ?? 0)}` }}
        />
      ) : null}
    </div>
  );
}

function History({ home }: { home: HomeContext }) {
  const records = useQuery(ownHistoryQuery(home.me.employee?.id));
  let body;
  if (records.isError) body = <TableMessage kind="error" />;
  else if (records.isPending) body = <TableMessage kind="loading" />;
  else if (records.data.length === 0) body = <TableMessage kind="empty" text={t('desktop.employee.historyEmpty')} />;
  else {
    const headings = [t('desktop.employee.date'), t('desktop.employee.clockIn'), t('desktop.employee.clockOut'), t('desktop.employee.status')];
    body = (
      <DeskTable
        headings={headings}
        rows={records.data.slice(0, 7).map((record) => (
          <tr key={record.id}>
            <td className={`${tdClass} font-medium`}>
              <RecordLink recordId={record.id}>{formatWeekdayShort(record.localDate)}</RecordLink>
            </td>
            <td className={`${tdClass} tabular-nums`}>{formatTime(record.clockInAt, home.zone)}</td>
            <td className={`${tdClass} tabular-nums`}>{record.clockOutAt ? formatTime(record.clockOutAt, home.zone) : t('desktop.employee.noClockOut')}</td>
            <td className={tdClass}>
              <AttendanceStatusPill status={record.status} />
            </td>
          </tr>
        ))}
      />
    );
  }
  return (
    <HomeSection title={t('desktop.employee.history')} action={<SectionLink to="/attendance">{t('desktop.employee.all')}</SectionLink>}>
      {body}
    </HomeSection>
  );
}

function SlipCard({ home }: { home: HomeContext }) {
  const { pay } = useOwnBalances(home);
  const period = payslipPeriod(pay.data);
  const line = period?.payrolls?.[0];
  if (!period || !line) return null;
  const title = t('desktop.employee.slip', { month: monthName(`${period.year}-${String(period.month).padStart(2, '0')}`) });
  return (
    <section aria-label={title} className={clsx(cardClass, 'flex flex-col gap-3 p-4')}>
      <PathLink to={`/payroll/${encodeURIComponent(period.id)}`} className={`flex flex-col rounded-lg hover:underline ${focusRing}`}>
        <span className="font-semibold">{title}</span>
        <span className="text-2xl font-bold tracking-tight tabular-nums">{formatRupiah(line.net)}</span>
      </PathLink>
      <SlipButton me={home.me} period={period} line={line} withRole />
    </section>
  );
}

export function EmployeeDesk({ home }: { home: HomeContext }) {
  const { rights } = home;
  return (
    <div className="flex flex-col gap-6">
      {rights.ownRecords ? <TodayAttendanceCard today={home.snapshot} zone={home.zone} /> : null}
      <MonthTiles home={home} />
      <div className="grid items-start gap-6 lg:grid-cols-[minmax(0,1fr)_380px]">
        {rights.ownRecords ? <History home={home} /> : <div />}
        <div className="flex min-w-0 flex-col gap-6">
          <TodaysJobs home={home} variant="desk" />
          {rights.ownPay ? <SlipCard home={home} /> : null}
        </div>
      </div>
    </div>
  );
}
