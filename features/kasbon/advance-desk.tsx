// The staff list in the sidebar frame: three figure cards, the search beside
// the chips, and a table whose rows carry their confirmed actions (never on
// the principal's own advance). Each row has its own busy latch.
import type { UseQueryResult } from '@tanstack/react-query';
import clsx from 'clsx';
import { Search } from 'lucide-react';
import { useState } from 'react';
import { t } from '../../core/catalogue/translate';
import { formatDayMonth } from '../../core/datetime';
import { PathLink } from '../../core/frame/path-link';
import { formatRupiah } from '../../core/money';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { ConfirmDialog } from '../../core/ui/confirm-dialog';
import { ErrorState } from '../../core/ui/error-state';
import { SkeletonRows } from '../../core/ui/skeleton';
import { StatTile } from '../../core/ui/stat-tile';
import { cardClass, focusRing, inputBoxClass } from '../../core/ui/styles';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import type { Advance, AdvanceList } from './api';
import { AdvanceChips, useChip } from './advance-chips';
import { AdvancePill } from './advance-pill';
import { activeCount, filterAdvances, hasRowActions, isOwnAdvance, isPaidOut, rowActions, sortAdvances, type RowAction } from './kasbon-rules';
import { useAdvanceSteps } from './use-advance-steps';

function Figures({ data }: { data: AdvanceList | undefined }) {
  return (
    <div className="grid grid-cols-3 gap-4">
      <StatTile label={t('kasbon.outstanding')} value={data ? formatRupiah(data.outstandingTotal) : ''} loading={!data} />
      <StatTile label={t('kasbon.activeFigure')} value={data ? String(activeCount(data.counts)) : ''} loading={!data} />
      <StatTile
        label={t('kasbon.pendingFigure')}
        value={<span className="text-warning">{data ? String(data.counts.pending) : ''}</span>}
        loading={!data}
      />
    </div>
  );
}

function RowActions({ advance, actions }: { advance: Advance; actions: RowAction[] }) {
  const latch = useBusyLatch();
  const steps = useAdvanceSteps(latch);
  const [asking, setAsking] = useState<RowAction | null>(null);
  const close = (open: boolean) => {
    if (!open) setAsking(null);
  };
  const text = t('kasbon.confirm.text', { name: advance.employeeDisplayName, amount: formatRupiah(advance.requestedAmount) });
  const confirm = async (reason: string) => {
    const done =
      asking === 'approve' ? await steps.approve(advance.id) : asking === 'disburse' ? await steps.disburse(advance.id) : await steps.reject(advance.id, reason);
    if (done) setAsking(null);
  };
  return (
    <div className="flex justify-end gap-2">
      {actions.map((action) => (
        <Button key={action} size="compact" variant={action === 'reject' ? 'dangerText' : 'outline'} disabled={latch.busy} onClick={() => setAsking(action)}>
          {t(`kasbon.action.${action}`)}
        </Button>
      ))}
      {/* Mounted only while asked: a table of 200 rows keeps no 200 closed dialogs. */}
      {asking !== null ? (
        <ConfirmDialog
          open
          onOpenChange={close}
          title={asking === 'approve' ? t('kasbon.confirm.approveTitle') : asking === 'disburse' ? t('kasbon.confirm.disburseTitle') : t('kasbon.confirm.rejectTitle')}
          text={asking === 'reject' ? t('kasbon.confirm.rejectText') : text}
          confirmLabel={t(`kasbon.action.${asking}`)}
          onConfirm={(reason) => void confirm(reason)}
          sending={latch.busy}
          {...(asking === 'reject'
            ? { destructive: true, guard: { kind: 'reason' as const, label: t('kasbon.confirm.reasonLabel'), placeholder: t('kasbon.confirm.rejectPlaceholderRow') } }
            : { closeLabel: t('common.cancel') })}
        />
      ) : null}
    </div>
  );
}

function Table({ rows, emptyText }: { rows: Advance[]; emptyText: string }) {
  const me = useMe();
  const withActions = hasRowActions(me);
  const cell = 'px-4 py-3 align-top';
  return (
    <div className={clsx(cardClass, 'overflow-x-auto')}>
      <table className="w-full text-left text-sm">
        <thead className="bg-surface-muted text-ink-muted">
          <tr>
            <th scope="col" className={cell}>{t('kasbon.column.date')}</th>
            <th scope="col" className={cell}>{t('kasbon.column.employee')}</th>
            <th scope="col" className={cell}>{t('kasbon.column.reason')}</th>
            <th scope="col" className={clsx(cell, 'text-right')}>{t('kasbon.column.amount')}</th>
            <th scope="col" className={clsx(cell, 'text-right')}>{t('kasbon.column.remaining')}</th>
            <th scope="col" className={cell}>{t('kasbon.column.status')}</th>
            {withActions ? (
              <th scope="col" className={cell}>
                <span className="sr-only">{t('kasbon.column.actions')}</span>
              </th>
            ) : null}
          </tr>
        </thead>
        <tbody className="divide-y divide-line">
          {rows.length === 0 ? (
            <tr>
              <td colSpan={withActions ? 7 : 6} className="px-4 py-10 text-center text-ink-muted">
                {emptyText}
              </td>
            </tr>
          ) : (
            rows.map((row) => (
              <tr key={row.id} data-advance={row.id}>
                <td className={clsx(cell, 'whitespace-nowrap')}>{formatDayMonth(row.localDate)}</td>
                <td className={cell}>
                  <PathLink to={`/kasbon/${encodeURIComponent(row.id)}`} className={clsx('rounded font-semibold text-primary hover:underline', focusRing)}>
                    {row.employeeDisplayName}
                  </PathLink>
                </td>
                <td className={clsx(cell, 'max-w-64 break-words')}>{row.reason}</td>
                <td className={clsx(cell, 'text-right tabular-nums')}>{formatRupiah(row.requestedAmount)}</td>
                <td className={clsx(cell, 'text-right tabular-nums')}>{isPaidOut(row.status) ? formatRupiah(row.remainingAmount) : '–'}</td>
                <td className={cell}>
                  <AdvancePill status={row.status} own={isOwnAdvance(me, row)} />
                </td>
                {withActions ? (
                  <td className={cell}>{rowActions(me, row).length > 0 ? <RowActions advance={row} actions={rowActions(me, row)} /> : null}</td>
                ) : null}
              </tr>
            ))
          )}
        </tbody>
      </table>
    </div>
  );
}

export function AdvanceDesk({ list }: { list: UseQueryResult<AdvanceList> }) {
  const [chip, setChip] = useChip(list.data?.counts);
  const [search, setSearch] = useState('');
  const rows = list.data ? filterAdvances(sortAdvances(list.data.advances), chip, search) : [];
  const emptyText = search.trim() ? t('kasbon.noMatch') : chip === 'all' ? t('kasbon.empty') : t('kasbon.emptyFiltered');
  return (
    <div className="flex flex-col gap-4">
      <Figures data={list.data} />
      <div className="flex flex-wrap items-center gap-3">
        <label className="relative min-w-64 flex-1">
          <span className="sr-only">{t('kasbon.search')}</span>
          <Search aria-hidden className="pointer-events-none absolute start-3.5 top-1/2 size-4 -translate-y-1/2 text-ink-muted" />
          <input type="search" value={search} onChange={(event) => setSearch(event.target.value)} placeholder={t('kasbon.search')} className={clsx(inputBoxClass, 'ps-10')} />
        </label>
        <AdvanceChips chip={chip} onChange={setChip} counts={list.data?.counts} />
      </div>
      {list.isPending ? (
        <SkeletonRows count={6} />
      ) : list.isError ? (
        <ErrorState message={t('kasbon.loadFailed')} onRetry={() => void list.refetch()} />
      ) : (
        <Table rows={rows} emptyText={emptyText} />
      )}
    </div>
  );
}
