// The "Tim" board: search, today's chips, and the employees as a table on the
// desk or as rows elsewhere; the review chip swaps in the review list.
import { useQuery } from '@tanstack/react-query';
import { getRouteApi, Link } from '@tanstack/react-router';
import clsx from 'clsx';
import { Search } from 'lucide-react';
import { Fragment, memo, useEffect, useMemo, useRef, useState } from 'react';
import { can, hasModule, personaOf } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { formatTime, todayInZone } from '../../core/datetime';
import { useFrame } from '../../core/frame/frame-context';
import { organizationZone } from '../../core/me';
import { useMe } from '../../core/session/use-me';
import { EmptyState } from '../../core/ui/empty-state';
import { ErrorState } from '../../core/ui/error-state';
import { SkeletonRows } from '../../core/ui/skeleton';
import { StatusPill } from '../../core/ui/status-pill';
import { cardClass, focusRing, inputBoxClass } from '../../core/ui/styles';
import { ToggleChip } from '../../core/ui/toggle-chip';
import { TonePill } from '../../core/ui/tone-pill';
import { useWindowedRows } from '../../core/ui/use-windowed-rows';
import { AttendanceStatusPill } from '../attendance/attendance-status-pill';
import { statusBadgeKind, statusLabel } from '../attendance/evaluation';
import { staffRowTexts } from '../attendance/staff-day';
import { employeeListQuery, type Employee } from './api';
import { EmployeePhoto } from './employee-photo';
import { useTeamDay, type StaffChipValue, type TeamDayRow } from './team-day';
import { chosenChip, visibleEmployees } from './team-rules';

const areaRoute = getRouteApi('/_app/employees');

export interface TeamBoardProps {
  split: boolean;
  selectedId?: string;
  /** The first employee shown (the split's preview), or null with none or on the review list. */
  onFirstChange?: (id: string | null) => void;
}

export function TeamBoard({ split, selectedId, onFirstChange }: TeamBoardProps) {
  const me = useMe();
  const { mode } = useFrame();
  const list = useQuery(employeeListQuery);
  const zone = organizationZone(me);
  const today = todayInZone(zone);
  const layout = personaOf(me) === 'supervisor' ? 'supervisor' : 'owner';
  const day = useTeamDay(me, list.data?.employees, today, zone, layout);
  const search = areaRoute.useSearch();
  const navigate = areaRoute.useNavigate();
  const [handChip, setHandChip] = useState<StaffChipValue>('all');
  const [text, setText] = useState('');
  const chip = chosenChip(search.status, handChip);
  const statusChipsShown = day.chips.some((c) => c.value !== 'all' && c.value !== 'review');

  const shown = useMemo(
    () => visibleEmployees(list.data?.employees ?? [], day.rows, statusChipsShown ? chip : 'all', text),
    [list.data, day.rows, statusChipsShown, chip, text],
  );
  const reviewing = chip === 'review';
  const first = reviewing ? null : (shown[0]?.id ?? null);
  useEffect(() => onFirstChange?.(first), [first, onFirstChange]);

  const choose = (value: StaffChipValue) => {
    setHandChip(value);
    const status = value === 'present' || value === 'late' || value === 'not_yet' ? value : undefined;
    void navigate({ search: (previous) => ({ ...previous, status }), replace: true });
  };

  const table = !split && (mode === 'sidebar' || mode === 'rail');
  return (
    <div className="flex flex-col gap-4">
      <label className="relative block">
        <Search aria-hidden className="pointer-events-none absolute start-3.5 top-1/2 size-4 -translate-y-1/2 text-ink-muted" />
        <input
          type="search"
          value={text}
          onChange={(event) => setText(event.target.value)}
          placeholder={t('employees.search')}
          aria-label={t('employees.search')}
          className={clsx(inputBoxClass, 'ps-10')}
        />
      </label>
      {day.chips.length > 0 && <Chips chips={day.chips} chosen={chip} onChoose={choose} />}
      {reviewing ? (
        day.reviewList(text)
      ) : list.isPending ? (
        <SkeletonRows count={6} />
      ) : list.isError ? (
        <ErrorState message={t('employees.loadFailed')} onRetry={() => void list.refetch()} />
      ) : shown.length === 0 ? (
        <div className={cardClass}>
          <EmptyState title={list.data.employees.length > 0 && text.trim() !== '' ? t('employees.noMatch') : t('employees.empty')} />
        </div>
      ) : table ? (
        <EmployeeTable employees={shown} rows={day.rows} zone={zone} {...(selectedId ? { selectedId } : {})} />
      ) : (
        <EmployeeRows employees={shown} rows={day.rows} zone={zone} layout={layout} {...(selectedId ? { selectedId } : {})} />
      )}
    </div>
  );
}

function Chips({ chips, chosen, onChoose }: { chips: { value: StaffChipValue; label: string; count?: number }[]; chosen: StaffChipValue; onChoose: (value: StaffChipValue) => void }) {
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => {
    ref.current?.querySelector('[data-state="on"]')?.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
  }, [chosen]);
  return (
    <div ref={ref} role="group" aria-label={t('team.filters.label')} className="flex gap-2 overflow-x-auto pb-1">
      {chips.map((c) => (
        <ToggleChip key={c.value} pressed={c.value === chosen} onPressedChange={() => onChoose(c.value)}>
          {c.label}
          {c.count !== undefined ? ` ${c.count}` : ''}
        </ToggleChip>
      ))}
    </div>
  );
}

function time(instant: string | null | undefined, zone: string): string {
  return instant ? formatTime(instant, zone) : t('employees.noTime');
}

function useRecordLinks(): boolean {
  const me = useMe();
  return hasModule(me, 'attendance') || hasModule(me, 'attendance_review');
}

function RecordLink({ recordId, name, children }: { recordId: string; name: string; children: React.ReactNode }) {
  return (
    <Link
      to={'/attendance/$recordId' as never}
      params={{ recordId } as never}
      search={{ from: 'team' } as never}
      aria-label={t('employees.viewRecord', { name })}
      className={clsx('rounded-full', focusRing)}
    >
      {children}
    </Link>
  );
}

/** The status cell: the record's pill, the day's state without one, else the employee's own state. */
function StatusCell({ employee, row, links }: { employee: Employee; row: TeamDayRow | undefined; links: boolean }) {
  if (row?.record) {
    const pill = <AttendanceStatusPill status={row.record.status} />;
    return links ? <RecordLink recordId={row.record.id} name={employee.displayName}>{pill}</RecordLink> : pill;
  }
  if (row) return <TonePill tone="neutral">{row.status === 'exempt' ? t('employees.exempt') : t('employees.notYet')}</TonePill>;
  return employee.status === 'active' ? <TonePill tone="success">{t('employees.active')}</TonePill> : <TonePill tone="neutral">{t('employees.inactive')}</TonePill>;
}

/** A row's height before it is measured: the photo and its padding. */
const ROW_HEIGHT = 57;

interface ListProps {
  employees: Employee[];
  rows: ReadonlyMap<string, TeamDayRow> | undefined;
  zone: string;
  selectedId?: string;
}

function EmployeeTable({ employees, rows, zone, selectedId }: ListProps) {
  const me = useMe();
  const times = can(me, 'attendance.view_all');
  const links = useRecordLinks();
  const windowed = useWindowedRows<HTMLTableSectionElement>(employees.length, ROW_HEIGHT);
  const head = 'px-4 py-3 text-start text-xs font-semibold text-ink-muted';
  return (
    <div className={cardClass}>
      <table className="w-full text-sm" aria-rowcount={employees.length + 1}>
        <thead className="border-b border-line">
          <tr aria-rowindex={1}>
            <th className={head}>{t('employees.column.name')}</th>
            <th className={head}>{t('employees.column.role')}</th>
            <th className={head}>{t('employees.column.branch')}</th>
            {times && <th className={head}>{t('employees.column.clockIn')}</th>}
            {times && <th className={head}>{t('employees.column.clockOut')}</th>}
            <th className={head}>{t('employees.column.status')}</th>
          </tr>
        </thead>
        <tbody ref={windowed.listRef} onFocus={windowed.onFocus} onBlur={windowed.onBlur} className="divide-y divide-line">
          {windowed.rows.map(({ index, gapBefore }) => {
            const employee = employees[index]!;
            return (
              <Fragment key={employee.id}>
                {gapBefore > 0 && <tr aria-hidden style={{ height: gapBefore }} />}
                <TableRow
                  employee={employee}
                  index={index}
                  measure={windowed.measureRow}
                  row={rows?.get(employee.id)}
                  zone={zone}
                  times={times}
                  links={links}
                  selected={employee.id === selectedId}
                />
              </Fragment>
            );
          })}
          {windowed.gapAfter > 0 && <tr aria-hidden style={{ height: windowed.gapAfter }} />}
        </tbody>
      </table>
    </div>
  );
}

interface RowProps {
  employee: Employee;
  index: number;
  measure: ((element: Element | null) => void) | undefined;
  row: TeamDayRow | undefined;
  zone: string;
  links: boolean;
  selected: boolean;
}

// Rows are memoized: scrolling a long list renders only the rows it brings in.
const TableRow = memo(function TableRow({ employee, index, measure, row, zone, times, links, selected }: RowProps & { times: boolean }) {
  return (
    <tr data-index={index} ref={measure} aria-rowindex={index + 2} className={clsx(selected && 'bg-primary-soft')}>
      <td className="px-4 py-2.5">
        <Link
          to="/employees/$employeeId"
          params={{ employeeId: employee.id }}
          className={clsx('flex items-center gap-3 rounded-lg font-medium hover:underline', focusRing)}
        >
          <EmployeePhoto id={employee.id} avatarVersion={employee.avatarVersion} name={employee.displayName} />
          {employee.displayName}
        </Link>
      </td>
      <td className="px-4 py-2.5 text-ink-muted">{employee.role?.name ?? t('common.emptyValue')}</td>
      <td className="px-4 py-2.5 text-ink-muted">{employee.branch?.name ?? t('common.emptyValue')}</td>
      {times && <td className="px-4 py-2.5 tabular-nums">{time(row?.record?.clockInAt, zone)}</td>}
      {times && <td className="px-4 py-2.5 tabular-nums">{time(row?.record?.clockOutAt, zone)}</td>}
      <td className="px-4 py-2.5">
        <StatusCell employee={employee} row={row} links={links} />
      </td>
    </tr>
  );
});

function EmployeeRows({ employees, rows, zone, selectedId, layout }: ListProps & { layout: 'owner' | 'supervisor' }) {
  const links = useRecordLinks();
  const windowed = useWindowedRows<HTMLUListElement>(employees.length, ROW_HEIGHT);
  return (
    <ul
      ref={windowed.listRef}
      onFocus={windowed.onFocus}
      onBlur={windowed.onBlur}
      style={windowed.gapAfter > 0 ? { paddingBottom: windowed.gapAfter } : undefined}
      className={clsx(cardClass, 'divide-y divide-line')}
    >
      {windowed.rows.map(({ index, gapBefore }) => {
        const employee = employees[index]!;
        return (
          <ListRow
            key={employee.id}
            employee={employee}
            index={index}
            count={employees.length}
            gapBefore={gapBefore}
            measure={windowed.measureRow}
            row={rows?.get(employee.id)}
            zone={zone}
            links={links}
            layout={layout}
            selected={employee.id === selectedId}
          />
        );
      })}
    </ul>
  );
}

const ListRow = memo(function ListRow({
  employee,
  index,
  count,
  gapBefore,
  measure,
  row,
  zone,
  links,
  layout,
  selected,
}: RowProps & { count: number; gapBefore: number; layout: 'owner' | 'supervisor' }) {
  const record = row?.record ?? null;
  const supervisorTexts =
    layout === 'supervisor' && row
      ? staffRowTexts({
          record,
          time: time(record?.clockInAt, zone),
          roleName: employee.role?.name,
          attendanceRequired: employee.attendanceRequired !== false,
        })
      : null;
  const subtitle = (supervisorTexts ? supervisorTexts.subtitle : employee.role?.name) || t('common.emptyValue');
  const badge = supervisorTexts ? (
    <TonePill tone={supervisorTexts.pill.tone}>{supervisorTexts.pill.label}</TonePill>
  ) : row ? (
    record ? (
      <StatusPill kind={statusBadgeKind(record.status)} label={statusLabel(record.status)} />
    ) : (
      <StatusPill kind="pending" label={row.status === 'exempt' ? t('employees.exempt') : t('employees.notYet')} />
    )
  ) : (
    <StatusPill kind={employee.status === 'active' ? 'hadir' : 'pending'} label={employee.status === 'active' ? t('employees.active') : t('employees.inactive')} />
  );
  return (
    <li
      data-index={index}
      ref={measure}
      aria-setsize={count}
      aria-posinset={index + 1}
      style={gapBefore > 0 ? { marginTop: gapBefore } : undefined}
      className={clsx('flex min-h-14 items-center gap-3 px-4 py-2.5', selected && 'bg-primary-soft')}
    >
      <Link
        to="/employees/$employeeId"
        params={{ employeeId: employee.id }}
        aria-current={selected ? 'page' : undefined}
        className={clsx('flex min-w-0 flex-1 items-center gap-3 rounded-lg', focusRing)}
      >
        <EmployeePhoto id={employee.id} avatarVersion={employee.avatarVersion} name={employee.displayName} />
        <span className="min-w-0">
          <span className="block truncate font-medium">{employee.displayName}</span>
          <span className="block truncate text-[13px] text-ink-muted">{subtitle}</span>
        </span>
      </Link>
      <span className="flex flex-col items-end gap-0.5">
        {record && links ? <RecordLink recordId={record.id} name={employee.displayName}>{badge}</RecordLink> : badge}
        {row && layout === 'owner' && <span className="text-xs text-ink-muted tabular-nums">{time(record?.clockInAt, zone)}</span>}
      </span>
    </li>
  );
});
