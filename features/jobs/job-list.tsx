// The jobs list: the filter chips, then grouped rows, or in the sidebar
// frame's staff view a searchable table with the cashier's quick actions.
import { useQuery } from '@tanstack/react-query';
import { Link } from '@tanstack/react-router';
import clsx from 'clsx';
import { Search, Wrench } from 'lucide-react';
import { useState } from 'react';
import { can, hasModule } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { groupByDay } from '../../core/day-grouping';
import { formatDayMonth, formatWeekdayDayMonth, formatWeekdayLong } from '../../core/datetime';
import { useFrame } from '../../core/frame/frame-context';
import { PathLink } from '../../core/frame/path-link';
import { formatRupiah } from '../../core/money';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { ConfirmDialog } from '../../core/ui/confirm-dialog';
import { EmptyState } from '../../core/ui/empty-state';
import { ErrorState } from '../../core/ui/error-state';
import { SkeletonRows } from '../../core/ui/skeleton';
import { StatTile } from '../../core/ui/stat-tile';
import { buttonClass, cardClass, focusRing, inputBoxClass, rowClass } from '../../core/ui/styles';
import { ToggleChip } from '../../core/ui/toggle-chip';
import { TonePill } from '../../core/ui/tone-pill';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { ownPayQuery } from '../payroll/period-api';
import type { Job, JobFilter } from './api';
import { assigneeNames, canRecordJobs, filterChips, isOpen, monthJobShare, ownRowSubtitle, searchJobs, staffRowSubtitle, statusLabel, statusTone } from './job-rules';
import { useJobActions } from './use-job-actions';
import type { JobListState } from './use-job-list';

export function RecordJobLink({ compact = false }: { compact?: boolean }) {
  return (
    <Link to="/jobs/new" className={buttonClass('primary', compact ? 'compact' : 'normal')}>
      {t('jobs.record')}
    </Link>
  );
}

export function JobStatusPill({ status }: { status: string }) {
  return <TonePill tone={statusTone(status)}>{statusLabel(status)}</TonePill>;
}

function Chips({ state }: { state: JobListState }) {
  return (
    <div role="group" aria-label={t('jobs.filter')} className="flex flex-wrap gap-2">
      {filterChips(state.view).map((chip) => (
        <ToggleChip key={chip} pressed={state.filter === chip} onPressedChange={() => state.setFilter(chip)}>
          {t(`jobs.chip.${chip}`)}
          {chip === 'in_progress' && state.waitingCount !== undefined ? (
            <span className="rounded-full bg-warning-soft px-1.5 text-xs font-semibold tabular-nums text-warning">{state.waitingCount}</span>
          ) : null}
        </ToggleChip>
      ))}
    </div>
  );
}

function Row({ job, state, selected }: { job: Job; state: JobListState; selected: boolean }) {
  const me = useMe();
  const own = state.view === 'own';
  return (
    <li>
      <PathLink to={`/jobs/${encodeURIComponent(job.id)}`} aria-current={selected ? 'page' : undefined} className={clsx(rowClass, selected && 'bg-primary-soft')}>
        <span className="flex min-w-0 flex-1 flex-col">
          <span className="truncate font-semibold">{job.description}</span>
          <span className="truncate text-sm text-ink-muted">
            {own ? ownRowSubtitle(job, me, state.today, state.zone) : staffRowSubtitle(job, state.today, state.zone)}
          </span>
        </span>
        {own ? (
          <JobStatusPill status={job.status} />
        ) : (
          <span className="flex shrink-0 flex-col items-end gap-1">
            <span className="font-semibold tabular-nums">{formatRupiah(job.grossLaborAmount)}</span>
            <JobStatusPill status={job.status} />
          </span>
        )}
      </PathLink>
    </li>
  );
}

function Empty({ filter }: { filter: JobFilter }) {
  const me = useMe();
  return (
    <div className={cardClass}>
      {filter === 'all' ? (
        <EmptyState icon={Wrench} title={t('jobs.empty')} {...(canRecordJobs(me) ? { action: <RecordJobLink /> } : {})} />
      ) : (
        <EmptyState icon={Wrench} title={t('jobs.emptyFiltered')} />
      )}
    </div>
  );
}

/** "Terima" and "Tolak" of one table row, under the row's own latch. */
function QuickActions({ job }: { job: Job }) {
  const latch = useBusyLatch();
  const actions = useJobActions(latch);
  const [dialog, setDialog] = useState<'accept' | 'reject' | null>(null);
  const close = (open: boolean) => {
    if (!open) setDialog(null);
  };
  return (
    <div className="flex justify-end gap-2">
      <Button size="compact" variant="outline" disabled={latch.busy} onClick={() => setDialog('reject')}>
        {t('jobs.action.reject')}
      </Button>
      <Button size="compact" disabled={latch.busy} onClick={() => setDialog('accept')}>
        {t('jobs.action.accept')}
      </Button>
      <ConfirmDialog
        open={dialog === 'accept'}
        onOpenChange={close}
        title={t('jobs.acceptTitle')}
        text={t('jobs.acceptText', { description: job.description, fee: formatRupiah(job.grossLaborAmount) })}
        confirmLabel={t('jobs.action.accept')}
        closeLabel={t('common.cancel')}
        sending={latch.busy}
        onConfirm={() => void actions.accept(job.id).then((done) => done && setDialog(null))}
      />
      <ConfirmDialog
        open={dialog === 'reject'}
        onOpenChange={close}
        title={t('jobs.rejectTitle')}
        text={t('jobs.rejectText')}
        confirmLabel={t('jobs.action.reject')}
        sending={latch.busy}
        destructive
        guard={{ kind: 'reason', label: t('jobs.rejectReason'), placeholder: t('jobs.rejectPlaceholder') }}
        onConfirm={(reason) => void actions.reject(job.id, reason).then((done) => done && setDialog(null))}
      />
    </div>
  );
}

function SearchField({ value, onChange }: { value: string; onChange: (text: string) => void }) {
  return (
    <label className="relative min-w-64 flex-1">
      <span className="sr-only">{t('jobs.search')}</span>
      <Search aria-hidden className="pointer-events-none absolute start-3.5 top-1/2 size-4 -translate-y-1/2 text-ink-muted" />
      <input type="search" value={value} onChange={(event) => onChange(event.target.value)} placeholder={t('jobs.search')} className={clsx(inputBoxClass, 'ps-10')} />
    </label>
  );
}

function Table({ jobs, search }: { jobs: Job[]; search: string }) {
  const me = useMe();
  const rows = searchJobs(jobs, search);
  const withActions = can(me, 'job.accept');
  const cell = 'px-4 py-3 align-top';
  return (
    <div className={clsx(cardClass, 'overflow-x-auto')}>
        <table className="w-full text-left text-sm">
          <thead className="bg-surface-muted text-ink-muted">
            <tr>
              <th scope="col" className={cell}>{t('jobs.column.date')}</th>
              <th scope="col" className={cell}>{t('jobs.column.job')}</th>
              <th scope="col" className={cell}>{t('jobs.column.employees')}</th>
              <th scope="col" className={clsx(cell, 'text-right')}>{t('jobs.column.fee')}</th>
              <th scope="col" className={cell}>{t('jobs.column.status')}</th>
              {withActions ? (
                <th scope="col" className={cell}>
                  <span className="sr-only">{t('jobs.column.actions')}</span>
                </th>
              ) : null}
            </tr>
          </thead>
          <tbody className="divide-y divide-line">
            {rows.length === 0 ? (
              <tr>
                <td colSpan={withActions ? 6 : 5} className="px-4 py-10 text-center text-ink-muted">
                  {t('jobs.noMatch')}
                </td>
              </tr>
            ) : (
              rows.map((job) => (
                <tr key={job.id} data-status={job.status}>
                  <td className={clsx(cell, 'whitespace-nowrap')}>{formatDayMonth(job.localDate)}</td>
                  <td className={clsx(cell, 'max-w-72')}>
                    <PathLink to={`/jobs/${encodeURIComponent(job.id)}`} className={clsx('rounded font-semibold text-primary hover:underline', focusRing)}>
                      {job.description}
                    </PathLink>
                    {job.receiptNumber ? <div className="text-ink-muted">{t('jobs.receiptOf', { number: job.receiptNumber })}</div> : null}
                  </td>
                  <td className={cell}>{assigneeNames(job) || t('common.emptyValue')}</td>
                  <td className={clsx(cell, 'text-right font-semibold tabular-nums')}>{formatRupiah(job.grossLaborAmount)}</td>
                  <td className={cell}>
                    <JobStatusPill status={job.status} />
                  </td>
                  {withActions ? <td className={cell}>{isOpen(job.status) ? <QuickActions job={job} /> : null}</td> : null}
                </tr>
              ))
            )}
          </tbody>
        </table>
    </div>
  );
}

/** The own view's "Bagian kamu bulan ini", from the principal's pay of this month. */
function MonthShareCard({ today }: { today: string }) {
  const me = useMe();
  const allowed = hasModule(me, 'payroll') && can(me, 'payroll.view_own');
  const ownPay = useQuery({ ...ownPayQuery, enabled: allowed });
  const share = allowed ? monthJobShare(ownPay.data, today) : undefined;
  if (share === undefined) return null;
  return <StatTile label={t('jobs.monthShare')} value={formatRupiah(share)} />;
}

export function JobList({ state, selectedId }: { state: JobListState; selectedId?: string | undefined }) {
  const { mode } = useFrame();
  const [search, setSearch] = useState('');
  const { list, view, filter } = state;
  const jobs = list.data?.jobs ?? [];
  const table = mode === 'sidebar' && view === 'staff' && jobs.length > 0;
  const labelFormat = view === 'own' ? formatWeekdayDayMonth : formatWeekdayLong;
  return (
    <div className="flex flex-col gap-4">
      {table ? (
        <>
          <div className="flex flex-wrap items-center gap-3">
            <SearchField value={search} onChange={setSearch} />
            <Chips state={state} />
          </div>
          <Table jobs={jobs} search={search} />
        </>
      ) : (
        <>
          {view === 'own' ? <MonthShareCard today={state.today} /> : null}
          <Chips state={state} />
        </>
      )}
      {list.isPending ? (
        <SkeletonRows count={5} />
      ) : list.isError && !list.data ? (
        <ErrorState message={t('jobs.loadFailed')} onRetry={() => void list.refetch()} />
      ) : jobs.length === 0 ? (
        <Empty filter={filter} />
      ) : table ? null : (
        groupByDay(jobs, (job) => job.localDate, state.today, labelFormat).map((group) => (
          <section key={group.date} aria-label={group.label} className="flex flex-col gap-2">
            <h2 className="px-1 text-sm font-semibold text-ink-muted">{group.label}</h2>
            <ul className={clsx(cardClass, 'divide-y divide-line')}>
              {group.rows.map((job) => (
                <Row key={job.id} job={job} state={state} selected={job.id === selectedId} />
              ))}
            </ul>
          </section>
        ))
      )}
    </div>
  );
}
