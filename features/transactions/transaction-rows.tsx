// The list as rows (phone and rail frames): the summary card of the view,
// then the rows grouped by day, the note under a full page.
import clsx from 'clsx';
import { Receipt } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { groupByDay } from '../../core/day-grouping';
import { PathLink } from '../../core/frame/path-link';
import { formatRupiah } from '../../core/money';
import { useMe } from '../../core/session/use-me';
import { EmptyState } from '../../core/ui/empty-state';
import { ErrorState } from '../../core/ui/error-state';
import { SkeletonRows } from '../../core/ui/skeleton';
import { cardClass, rowClass } from '../../core/ui/styles';
import { TonePill } from '../../core/ui/tone-pill';
import type { Transaction } from './api';
import { canRecord, latestNote, periodTotal, rowSubtitle, statusLabel, statusTone, type TransactionView } from './list-rules';
import { PeriodChips, PeriodSelect, periodName } from './period-choice';
import { RecordLink } from './record-link';
import type { PeriodList } from './use-period-list';

function SummaryCard({ view, state }: { view: TransactionView; state: PeriodList }) {
  const summary = state.list.data?.summary;
  const count = summary ? t('transactions.recordedCount', { count: summary.count }) : '';
  const total = summary ? formatRupiah(periodTotal(summary)) : '';
  if (view === 'cashier') {
    return (
      <div className={clsx(cardClass, 'flex flex-col gap-1 p-4')}>
        <span className="text-sm font-medium text-ink-muted">{periodName(state.period)}</span>
        <span className="text-3xl font-bold tracking-tight tabular-nums">{total}</span>
        <span className="text-sm text-ink-muted">{count}</span>
      </div>
    );
  }
  return (
    <div className={clsx(cardClass, 'flex flex-col gap-3 p-4')}>
      <div className="flex items-center justify-between gap-3">
        <PeriodSelect value={state.period} onChange={state.setPeriod} className="h-9 w-auto text-sm" />
        <span className="text-sm text-ink-muted">{count}</span>
      </div>
      <span className="text-3xl font-bold tracking-tight tabular-nums">{total}</span>
      {summary ? (
        <dl className="grid grid-cols-3 gap-2 text-sm">
          {(
            [
              ['cash', summary.cashTotal],
              ['nonCash', summary.nonCashTotal],
              ['deposit', summary.depositTotal],
            ] as const
          ).map(([key, amount]) => (
            <div key={key} className="flex min-w-0 flex-col">
              <dt className="text-ink-muted">{t(`transactions.payment.${key}`)}</dt>
              <dd className="truncate font-semibold tabular-nums">{formatRupiah(amount)}</dd>
            </div>
          ))}
        </dl>
      ) : null}
    </div>
  );
}

function Row({ row, view, zone, selected }: { row: Transaction; view: TransactionView; zone: string; selected: boolean }) {
  const me = useMe();
  const voided = row.status === 'voided';
  const title = view === 'cashier' ? formatRupiah(row.amount) : row.number;
  return (
    <li>
      <PathLink
        to={`/transaksi/${encodeURIComponent(row.id)}`}
        aria-current={selected ? 'page' : undefined}
        className={clsx(rowClass, selected && 'bg-primary-soft')}
      >
        <span className="flex min-w-0 flex-1 flex-col">
          <span className={clsx('truncate font-semibold', voided && 'text-ink-muted line-through')}>{title}</span>
          <span className="truncate text-sm text-ink-muted">{rowSubtitle(row, view, zone, me)}</span>
        </span>
        {view === 'cashier' ? (
          <TonePill tone={statusTone(row.status, view)}>{statusLabel(row.status)}</TonePill>
        ) : (
          <span className="flex shrink-0 flex-col items-end gap-1">
            <span className={clsx('font-semibold tabular-nums', voided && 'text-ink-muted')}>{formatRupiah(row.amount)}</span>
            {voided ? <TonePill tone={statusTone(row.status, view)}>{statusLabel(row.status)}</TonePill> : null}
          </span>
        )}
      </PathLink>
    </li>
  );
}

export function TransactionRows({ view, state, selectedId }: { view: TransactionView; state: PeriodList; selectedId?: string | undefined }) {
  const me = useMe();
  const { list, period, today, zone } = state;
  const failed = list.isError || (list.data !== undefined && !list.data.summary);
  return (
    <div className="flex flex-col gap-4">
      {view === 'cashier' ? <PeriodChips value={period} onChange={state.setPeriod} /> : null}
      {list.isPending ? (
        <SkeletonRows count={5} />
      ) : failed ? (
        <ErrorState message={t('transactions.loadFailed')} onRetry={() => void list.refetch()} />
      ) : (
        <>
          <SummaryCard view={view} state={state} />
          {list.data.transactions.length === 0 ? (
            <div className={cardClass}>
              <EmptyState
                icon={Receipt}
                title={t('transactions.empty')}
                {...(canRecord(me) ? { action: <RecordLink /> } : { description: t('transactions.noRight') })}
              />
            </div>
          ) : (
            groupByDay(list.data.transactions, (row) => row.localDate, today).map((group) => (
              <section key={group.date} aria-label={group.label} className="flex flex-col gap-2">
                {period !== 'today' ? <h2 className="px-1 text-sm font-semibold text-ink-muted">{group.label}</h2> : null}
                <ul className={clsx(cardClass, 'divide-y divide-line')}>
                  {group.rows.map((row) => (
                    <Row key={row.id} row={row} view={view} zone={zone} selected={row.id === selectedId} />
                  ))}
                </ul>
              </section>
            ))
          )}
          {latestNote(list.data.transactions.length) ? (
            <p className="text-center text-sm text-ink-muted">{latestNote(list.data.transactions.length)}</p>
          ) : null}
        </>
      )}
    </div>
  );
}
