// The list as rows (phone and rail frames): the summary card, the staff
// view's chips, then one row per advance.
import type { UseQueryResult } from '@tanstack/react-query';
import clsx from 'clsx';
import { Banknote } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { Avatar } from '../../core/frame/avatar';
import { PathLink } from '../../core/frame/path-link';
import { formatRupiah } from '../../core/money';
import { useMe } from '../../core/session/use-me';
import { EmptyState } from '../../core/ui/empty-state';
import { ErrorState } from '../../core/ui/error-state';
import { Skeleton, SkeletonRows } from '../../core/ui/skeleton';
import { buttonClass, cardClass, rowClass } from '../../core/ui/styles';
import type { Advance, AdvanceList } from './api';
import { AdvanceChips, useChip } from './advance-chips';
import { AdvancePill } from './advance-pill';
import {
  activeCount,
  canRequestForSelf,
  filterAdvances,
  isOwnAdvance,
  ownRowSubtitle,
  rowAmount,
  sortAdvances,
  type AdvanceView,
} from './kasbon-rules';

function SummaryCard({ data, view }: { data: AdvanceList | undefined; view: AdvanceView }) {
  const me = useMe();
  const active = data ? activeCount(data.counts) : 0;
  return (
    <div className={clsx(cardClass, 'flex flex-col gap-2 p-4')}>
      <span className="text-sm font-medium text-ink-muted">{t('kasbon.outstanding')}</span>
      {data ? (
        <span className="text-3xl font-bold tracking-tight tabular-nums">{formatRupiah(data.outstandingTotal)}</span>
      ) : (
        <Skeleton className="h-9 w-40" />
      )}
      {view === 'staff' && active > 0 ? <span className="text-sm text-ink-muted">{t('kasbon.activeCount', { count: active })}</span> : null}
      {view === 'own' && canRequestForSelf(me) ? (
        <PathLink to="/kasbon/new" className={clsx(buttonClass('primary'), 'mt-2 w-full')}>
          {t('kasbon.request')}
        </PathLink>
      ) : null}
    </div>
  );
}

function Row({ advance, view }: { advance: Advance; view: AdvanceView }) {
  const me = useMe();
  const own = view === 'own' || isOwnAdvance(me, advance);
  return (
    <li>
      <PathLink to={`/kasbon/${encodeURIComponent(advance.id)}`} className={rowClass}>
        {view === 'staff' ? <Avatar name={advance.employeeDisplayName} tone="soft" size="sm" /> : null}
        <span className="flex min-w-0 flex-1 flex-col">
          <span className="truncate font-semibold">
            {view === 'staff' ? advance.employeeDisplayName : formatRupiah(advance.requestedAmount)}
          </span>
          <span className="truncate text-sm text-ink-muted">{view === 'staff' ? advance.reason : ownRowSubtitle(advance)}</span>
        </span>
        {view === 'staff' ? (
          <span className="flex shrink-0 flex-col items-end gap-1">
            <span className="font-semibold tabular-nums">{formatRupiah(rowAmount(advance))}</span>
            <AdvancePill status={advance.status} own={own} />
          </span>
        ) : (
          <AdvancePill status={advance.status} own />
        )}
      </PathLink>
    </li>
  );
}

export function AdvanceRows({ list, view }: { list: UseQueryResult<AdvanceList>; view: AdvanceView }) {
  const [chip, setChip] = useChip(list.data?.counts);
  const all = list.data ? sortAdvances(list.data.advances) : [];
  const rows = view === 'staff' ? filterAdvances(all, chip) : all;
  const shownChip = view === 'staff' ? chip : 'all';
  return (
    <div className="flex flex-col gap-4">
      <SummaryCard data={list.data} view={view} />
      {view === 'staff' ? <AdvanceChips chip={chip} onChange={setChip} counts={list.data?.counts} /> : null}
      {list.isPending ? (
        <SkeletonRows count={5} />
      ) : list.isError ? (
        <ErrorState message={t('kasbon.loadFailed')} onRetry={() => void list.refetch()} />
      ) : rows.length === 0 ? (
        <div className={cardClass}>
          <EmptyState icon={Banknote} title={shownChip === 'all' ? t('kasbon.empty') : t('kasbon.emptyFiltered')} />
        </div>
      ) : (
        <ul className={clsx(cardClass, 'divide-y divide-line')}>
          {rows.map((advance) => (
            <Row key={advance.id} advance={advance} view={view} />
          ))}
        </ul>
      )}
    </div>
  );
}
