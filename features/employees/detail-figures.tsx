// The figures beside an employee: today's tiles (narrow frames) and the
// month card (desk), each shown only to those who may read them.
import { useQuery } from '@tanstack/react-query';
import clsx from 'clsx';
import { can, hasModule } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { formatTime, hoursRangeLabel, MONTHS } from '../../core/datetime';
import { organizationZone } from '../../core/me';
import { formatRupiah } from '../../core/money';
import { useMe } from '../../core/session/use-me';
import { StatTile } from '../../core/ui/stat-tile';
import { cardClass } from '../../core/ui/styles';
import { TonePill } from '../../core/ui/tone-pill';
import { AttendanceStatusPill } from '../attendance/attendance-status-pill';
import { branchListQuery } from '../branches/api';
import type { Employee } from './api';
import { employeeAdvancesQuery, monthReportQuery } from './figure-queries';
import { useEmployeeDay } from './team-day';

const dash = '–';

export function TodayTiles({ employee, today, compact }: { employee: Employee; today: string; compact: boolean }) {
  const me = useMe();
  const attendance = hasModule(me, 'attendance') && can(me, 'attendance.view_all');
  const advances = !compact && hasModule(me, 'cash_advance') && can(me, 'cash_advance.view_all');
  const hours = hasModule(me, 'branches') && can(me, 'branch.view');
  const zone = organizationZone(me);
  const day = useEmployeeDay(me, employee.id, today);
  const branches = useQuery({ ...branchListQuery, enabled: attendance && hours });
  const debt = useQuery({ ...employeeAdvancesQuery(employee.id), enabled: advances });
  if (!attendance && !advances) return null;
  const record = day.record;
  const rule = branches.data?.find((branch) => branch.id === employee.branch?.id)?.rule;
  const workHours = rule ? hoursRangeLabel(rule.windows) : undefined;
  const link = (label: string) =>
    record ? { link: { to: `/attendance/${record.id}`, search: { employee: employee.id }, label } } : {};
  return (
    <div className={clsx('grid gap-3', compact ? 'grid-cols-2' : 'grid-cols-3')}>
      {attendance && (
        <StatTile
          compact={compact}
          label={t('employees.detail.clockIn')}
          value={record?.clockInAt ? formatTime(record.clockInAt, zone) : dash}
          loading={day.loading}
          detail={record ? <AttendanceStatusPill status={record.status} /> : day.loaded ? <TonePill tone="neutral">{t('employees.notYet')}</TonePill> : undefined}
          {...link(t('employees.detail.openClockIn'))}
        />
      )}
      {attendance && (
        <StatTile
          compact={compact}
          label={t('employees.detail.clockOut')}
          value={record?.clockOutAt ? formatTime(record.clockOutAt, zone) : dash}
          loading={day.loading}
          detail={workHours ? `${t('employees.detail.workHours')} ${workHours}` : undefined}
          {...link(t('employees.detail.openClockOut'))}
        />
      )}
      {advances && (
        <StatTile
          label={t('employees.detail.kasbon')}
          value={debt.isError ? dash : formatRupiah(debt.data ?? 0)}
          loading={debt.isPending}
          detail={(debt.data ?? 0) > 0 ? t('employees.detail.kasbonDeducted') : undefined}
        />
      )}
    </div>
  );
}

export function MonthCard({ employee, today }: { employee: Employee; today: string }) {
  const me = useMe();
  const reports = hasModule(me, 'reports') && can(me, 'report.view');
  const attendance = reports && hasModule(me, 'attendance');
  const jobs = reports && hasModule(me, 'jobs');
  const advances = hasModule(me, 'cash_advance') && can(me, 'cash_advance.view_all');
  const period = today.slice(0, 7);
  const attendanceReport = useQuery({ ...monthReportQuery('attendance', period, employee.id), enabled: attendance });
  const jobsReport = useQuery({ ...monthReportQuery('jobs', period, employee.id), enabled: jobs });
  const debt = useQuery({ ...employeeAdvancesQuery(employee.id), enabled: advances });
  if (!attendance && !jobs && !advances) return null;
  const month = MONTHS[Number(today.slice(5, 7)) - 1] ?? '';
  const value = (loading: boolean, text: string | undefined) =>
    loading ? <span role="status" aria-label={t('common.loading')} className="block h-1.5 w-16 animate-pulse rounded-full bg-surface-muted" /> : (text ?? t('common.emptyValue'));
  const present = attendanceReport.data?.totals['present'];
  const late = attendanceReport.data?.totals['late'];
  const jobCount = jobsReport.data?.totals['jobCount'];
  return (
    <section className={clsx(cardClass, 'p-5')}>
      <h2 className="mb-2 text-base font-semibold">{month}</h2>
      <dl className="divide-y divide-line text-sm">
        {attendance && (
          <>
            <MonthRow label={t('employees.detail.present')} value={value(attendanceReport.isPending, present === undefined ? undefined : t('employees.detail.days', { n: present }))} />
            <MonthRow label={t('employees.detail.late')} value={value(attendanceReport.isPending, late === undefined ? undefined : String(late))} />
          </>
        )}
        {jobs && <MonthRow label={t('employees.detail.jobs')} value={value(jobsReport.isPending, jobCount === undefined ? undefined : String(jobCount))} />}
        {advances && <MonthRow label={t('employees.detail.kasbon')} value={value(debt.isPending, debt.isError ? undefined : formatRupiah(debt.data ?? 0))} />}
      </dl>
    </section>
  );
}

function MonthRow({ label, value }: { label: string; value: React.ReactNode }) {
  return (
    <div className="flex items-center justify-between gap-4 py-2">
      <dt className="text-ink-muted">{label}</dt>
      <dd className="font-medium tabular-nums">{value}</dd>
    </div>
  );
}
