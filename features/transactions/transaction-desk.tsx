// The list in the sidebar frame: figure cards, then (staff) search, filter
// chips and the period, or (cashier) the period chips; a table; the
// cashier's new-transaction card beside it.
import clsx from 'clsx';
import { Search } from 'lucide-react';
import { useState } from 'react';
import { t } from '../../core/catalogue/translate';
import { formatTime } from '../../core/datetime';
import { PathLink } from '../../core/frame/path-link';
import { formatRupiah } from '../../core/money';
import { useMe } from '../../core/session/use-me';
import { ErrorState } from '../../core/ui/error-state';
import { SkeletonRows } from '../../core/ui/skeleton';
import { StatTile } from '../../core/ui/stat-tile';
import { cardClass, focusRing, inputBoxClass } from '../../core/ui/styles';
import { ToggleChip } from '../../core/ui/toggle-chip';
import { TonePill } from '../../core/ui/tone-pill';
import type { Transaction } from './api';
import {
  canRecord,
  cashierNoteCell,
  CHIPS,
  filterRows,
  firstWord,
  latestNote,
  paymentLabel,
  periodTotal,
  statusLabel,
  statusTone,
  type Chip,
  type TransactionView,
} from './list-rules';
import { PeriodChips, PeriodSelect, periodName } from './period-choice';
import { TransactionForm } from './transaction-form';
import type { PeriodList } from './use-period-list';

function chipLabel(chip: Chip): string {
  if (chip === 'all') return t('transactions.chip.all');
  if (chip === 'voided') return t('transactions.status.voided');
  return paymentLabel(chip);
}

function Figures({ view, state }: { view: TransactionView; state: PeriodList }) {
  const summary = state.list.data?.summary;
  if (!summary) return null;
  const total = formatRupiah(periodTotal(summary));
  if (view === 'cashier') {
    return (
      <div className="grid grid-cols-2 gap-4">
        <StatTile label={periodName(state.period)} value={total} />
        <StatTile label={t('transactions.recordedTile')} value={String(summary.count)} />
      </div>
    );
  }
  return (
    <div className="grid grid-cols-4 gap-4">
      <StatTile label={periodName(state.period)} value={total} detail={t('transactions.recordedCount', { count: summary.count })} />
      <StatTile label={t('transactions.payment.cash')} value={formatRupiah(summary.cashTotal)} />
      <StatTile label={t('transactions.payment.nonCash')} value={formatRupiah(summary.nonCashTotal)} />
      <StatTile label={t('transactions.payment.deposit')} value={formatRupiah(summary.depositTotal)} />
    </div>
  );
}

function Table({ rows, view, zone, emptyText }: { rows: Transaction[]; view: TransactionView; zone: string; emptyText: string }) {
  const staff = view === 'staff';
  const columns = staff ? 7 : 5;
  const cell = 'px-4 py-3 align-top';
  return (
    <div className={clsx(cardClass, 'overflow-x-auto')}>
      <table className="w-full text-left text-sm">
        <thead className="bg-surface-muted text-ink-muted">
          <tr>
            <th scope="col" className={cell}>{t('transactions.column.number')}</th>
            <th scope="col" className={cell}>{t('transactions.column.time')}</th>
            {staff ? <th scope="col" className={cell}>{t('transactions.column.cashier')}</th> : null}
            <th scope="col" className={cell}>{t('transactions.column.payment')}</th>
            <th scope="col" className={cell}>{t('transactions.column.note')}</th>
            <th scope="col" className={clsx(cell, 'text-right')}>{t('transactions.column.amount')}</th>
            {staff ? <th scope="col" className={cell}>{t('transactions.column.status')}</th> : null}
          </tr>
        </thead>
        <tbody className="divide-y divide-line">
          {rows.length === 0 ? (
            <tr>
              <td colSpan={columns} className="px-4 py-10 text-center text-ink-muted">
                {emptyText}
              </td>
            </tr>
          ) : (
            rows.map((row) => {
              const voided = row.status === 'voided';
              return (
                <tr key={row.id} data-status={row.status} className={clsx(!staff && voided && 'text-ink-muted')}>
                  <td className={clsx(cell, 'whitespace-nowrap')}>
                    <PathLink to={`/transaksi/${encodeURIComponent(row.id)}`} className={clsx('rounded font-semibold text-primary hover:underline', focusRing, voided && 'line-through')}>
                      {row.number}
                    </PathLink>
                  </td>
                  <td className={clsx(cell, 'tabular-nums')}>{formatTime(row.createdAt, zone)}</td>
                  {staff ? <td className={cell}>{firstWord(row.employeeDisplayName)}</td> : null}
                  <td className={cell}>{paymentLabel(row.paymentType)}</td>
                  <td className={clsx(cell, 'max-w-64 break-words')}>{staff ? row.note || t('common.emptyValue') : cashierNoteCell(row)}</td>
                  <td className={clsx(cell, 'text-right font-semibold tabular-nums', voided && 'text-ink-muted')}>{formatRupiah(row.amount)}</td>
                  {staff ? (
                    <td className={cell}>
                      <TonePill tone={statusTone(row.status, view)}>{statusLabel(row.status)}</TonePill>
                    </td>
                  ) : null}
                </tr>
              );
            })
          )}
        </tbody>
      </table>
    </div>
  );
}

export function TransactionDesk({ view, state }: { view: TransactionView; state: PeriodList }) {
  const me = useMe();
  const [chip, setChip] = useState<Chip>('all');
  const [search, setSearch] = useState('');
  const { list } = state;
  const failed = list.isError || (list.data !== undefined && !list.data.summary);
  const staff = view === 'staff';
  const all = list.data?.transactions ?? [];
  const rows = staff ? filterRows(all, chip, search) : all;
  const note = latestNote(all.length);
  const body = list.isPending ? (
    <SkeletonRows count={6} />
  ) : failed ? (
    <ErrorState message={t('transactions.loadFailed')} onRetry={() => void list.refetch()} />
  ) : (
    <div className="flex flex-col gap-4">
      <Figures view={view} state={state} />
      {staff ? (
        <div className="flex flex-wrap items-center gap-3">
          <label className="relative min-w-64 flex-1">
            <span className="sr-only">{t('transactions.search')}</span>
            <Search aria-hidden className="pointer-events-none absolute start-3.5 top-1/2 size-4 -translate-y-1/2 text-ink-muted" />
            <input type="search" value={search} onChange={(event) => setSearch(event.target.value)} placeholder={t('transactions.search')} className={clsx(inputBoxClass, 'ps-10')} />
          </label>
          <div role="group" aria-label={t('transactions.filter')} className="flex flex-wrap gap-2">
            {CHIPS.map((c) => (
              <ToggleChip key={c} pressed={chip === c} onPressedChange={() => setChip(c)}>
                {chipLabel(c)}
              </ToggleChip>
            ))}
          </div>
          <PeriodSelect value={state.period} onChange={state.setPeriod} className="w-44" />
        </div>
      ) : (
        <PeriodChips value={state.period} onChange={state.setPeriod} />
      )}
      <Table rows={rows} view={view} zone={state.zone} emptyText={all.length === 0 ? t('transactions.empty') : t('transactions.noMatch')} />
      {note ? <p className="text-center text-sm text-ink-muted">{note}</p> : null}
    </div>
  );
  if (staff || !canRecord(me)) return body;
  return (
    <div className="grid grid-cols-[minmax(0,1fr)_360px] items-start gap-6">
      {body}
      <section aria-labelledby="new-transaction-card" className={clsx(cardClass, 'flex flex-col gap-4 p-5')}>
        <h2 id="new-transaction-card" className="text-lg font-semibold">
          {t('transactions.record')}
        </h2>
        <TransactionForm />
      </section>
    </div>
  );
}
