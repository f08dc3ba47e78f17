// /kasbon/$advanceId: one advance with its balance, ledger, facts and the
// actions the principal may take on it. One busy latch covers every action.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import { getRouteApi } from '@tanstack/react-router';
import clsx from 'clsx';
import { MoreHorizontal } from 'lucide-react';
import { useState } from 'react';
import { t } from '../../core/catalogue/translate';
import { formatDateLong } from '../../core/datetime';
import { Avatar } from '../../core/frame/avatar';
import { Screen } from '../../core/frame/screen';
import { ApiError } from '../../core/http';
import { formatRupiah } from '../../core/money';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { ConfirmDialog } from '../../core/ui/confirm-dialog';
import { ErrorState } from '../../core/ui/error-state';
import { SheetOrDialog } from '../../core/ui/sheet-or-dialog';
import { PageSkeleton, SkeletonRows } from '../../core/ui/skeleton';
import { cardClass, rowClass } from '../../core/ui/styles';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { organizationZone } from '../transactions/zone';
import { advanceQuery, cachedAdvance, outstandingQuery, type Advance } from './api';
import { AdvancePill } from './advance-pill';
import {
  advanceView,
  arrangeActions,
  detailActions,
  isOwnAdvance,
  isPaidOut,
  ledgerAmount,
  ledgerLabel,
  ledgerNewestFirst,
  ledgerSubtitle,
  repaidFraction,
  type DetailAction,
} from './kasbon-rules';
import { RepaymentDialog } from './repayment-dialog';
import { useAdvanceSteps } from './use-advance-steps';

const route = getRouteApi('/_app/kasbon/$advanceId');

export function AdvanceDetailScreen() {
  const { advanceId } = route.useParams();
  return (
    <Screen title={t('nav.title.kasbonDetail')}>
      <AdvanceDetail id={advanceId} />
    </Screen>
  );
}

function HeaderCard({ advance, own }: { advance: Advance; own: boolean }) {
  const paidOut = isPaidOut(advance.status);
  const percent = Math.round(repaidFraction(advance.requestedAmount, advance.remainingAmount) * 100);
  return (
    <section className={clsx(cardClass, 'flex flex-col gap-4 p-5')}>
      <div className="flex items-center gap-3">
        <Avatar name={advance.employeeDisplayName} tone="soft" />
        <span className="min-w-0 flex-1 truncate text-lg font-semibold">{advance.employeeDisplayName}</span>
        <AdvancePill status={advance.status} own={own} />
      </div>
      {paidOut ? (
        <>
          <dl className="grid grid-cols-2 gap-4">
            <div className="flex flex-col">
              <dt className="text-sm text-ink-muted">{t('kasbon.detail.remaining')}</dt>
              <dd className="text-2xl font-bold tabular-nums">{formatRupiah(advance.remainingAmount)}</dd>
            </div>
            <div className="flex flex-col">
              <dt className="text-sm text-ink-muted">{t('kasbon.detail.disbursed')}</dt>
              <dd className="text-2xl font-bold tabular-nums">{formatRupiah(advance.requestedAmount)}</dd>
            </div>
          </dl>
          <div
            role="progressbar"
            aria-label={t('kasbon.detail.repaidBar')}
            aria-valuemin={0}
            aria-valuemax={100}
            aria-valuenow={percent}
            className="h-2 overflow-hidden rounded-full bg-surface-muted"
          >
            <div className="h-full rounded-full bg-success" style={{ width: `${percent}%` }} />
          </div>
        </>
      ) : (
        <span className="text-3xl font-bold tracking-tight tabular-nums">{formatRupiah(advance.requestedAmount)}</span>
      )}
      <p className="whitespace-pre-line break-words text-ink-muted">{advance.reason}</p>
    </section>
  );
}

function Ledger({ advance, real, zone }: { advance: Advance; real: boolean; zone: string }) {
  const entries = advance.ledger ?? [];
  return (
    <section aria-labelledby="ledger-title" className="flex flex-col gap-2">
      <h2 id="ledger-title" className="px-1 text-sm font-semibold text-ink-muted">
        {t('kasbon.detail.ledger')}
      </h2>
      {!real ? (
        <SkeletonRows count={2} />
      ) : entries.length === 0 ? (
        <p className={clsx(cardClass, 'px-4 py-6 text-center text-ink-muted')}>{t('kasbon.detail.ledgerEmpty')}</p>
      ) : (
        <ul className={clsx(cardClass, 'divide-y divide-line')}>
          {ledgerNewestFirst(entries).map((entry) => {
            const amount = ledgerAmount(entry);
            return (
              <li key={entry.id} className="flex items-center gap-3 px-4 py-3">
                <span className="flex min-w-0 flex-1 flex-col">
                  <span className="font-semibold">{ledgerLabel(entry.type)}</span>
                  <span className="truncate text-sm text-ink-muted">{ledgerSubtitle(entry, zone)}</span>
                </span>
                <span className={clsx('shrink-0 font-semibold tabular-nums', amount.repayment && 'text-success')}>{amount.text}</span>
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}

function Facts({ advance }: { advance: Advance }) {
  const paidOut = isPaidOut(advance.status);
  const debt = useQuery({ ...outstandingQuery(advance.employeeId), enabled: !paidOut });
  const rows: Array<[string, string]> = [
    [t('kasbon.detail.requestedOn'), formatDateLong(advance.localDate)],
    [t('kasbon.detail.branch'), advance.branchName],
  ];
  if (!paidOut && debt.data !== undefined) rows.push([t('kasbon.detail.currentDebt'), formatRupiah(debt.data)]);
  if (advance.rejectionReason) rows.push([t('kasbon.detail.rejectionReason'), advance.rejectionReason]);
  if (advance.cancellationReason) rows.push([t('kasbon.detail.cancellationReason'), advance.cancellationReason]);
  return (
    <dl className={clsx(cardClass, 'divide-y divide-line')}>
      {rows.map(([label, value]) => (
        <div key={label} className="flex flex-col gap-0.5 px-4 py-3">
          <dt className="text-sm text-ink-muted">{label}</dt>
          <dd className="whitespace-pre-line break-words">{value}</dd>
        </div>
      ))}
    </dl>
  );
}

type Dialog = 'reject' | 'cancel' | 'repay' | 'repayAll' | 'more' | null;

function Actions({ advance }: { advance: Advance }) {
  const me = useMe();
  const latch = useBusyLatch();
  const steps = useAdvanceSteps(latch);
  const [dialog, setDialog] = useState<Dialog>(null);
  const { bar, sheet } = arrangeActions(detailActions(me, advance));
  const closeUnless = (open: boolean) => {
    if (!open) setDialog(null);
  };
  const press = (action: DetailAction) => {
    if (action === 'approve') void steps.approve(advance.id);
    else if (action === 'disburse') void steps.disburse(advance.id);
    else setDialog(action);
  };
  const finish = (done: boolean) => {
    if (done) setDialog(null);
  };
  return (
    <>
      {bar.length > 0 || sheet.length > 0 ? (
        <div className="flex flex-wrap gap-2">
          {bar.map((action) => (
            <Button
              key={action}
              variant={action === 'reject' || action === 'cancel' ? 'dangerText' : action === 'approve' || action === 'disburse' ? 'primary' : 'outline'}
              disabled={latch.busy}
              onClick={() => press(action)}
            >
              {t(`kasbon.action.${action}`)}
            </Button>
          ))}
          {sheet.length > 0 ? (
            <Button variant="outline" disabled={latch.busy} onClick={() => setDialog('more')}>
              <MoreHorizontal aria-hidden className="size-4" />
              {t('kasbon.action.more')}
            </Button>
          ) : null}
        </div>
      ) : null}
      <SheetOrDialog open={dialog === 'more'} onOpenChange={closeUnless} title={t('kasbon.action.more')} variant="sheet">
        <ul className="flex flex-col">
          {sheet.map((action) => (
            <li key={action}>
              <button type="button" className={clsx(rowClass, 'rounded-xl', action === 'cancel' && 'text-danger')} onClick={() => press(action)}>
                {t(`kasbon.action.${action}`)}
              </button>
            </li>
          ))}
        </ul>
      </SheetOrDialog>
      <ConfirmDialog
        open={dialog === 'reject' || dialog === 'cancel'}
        onOpenChange={closeUnless}
        title={dialog === 'cancel' ? t('kasbon.confirm.cancelTitle') : t('kasbon.confirm.rejectTitle')}
        text={dialog === 'cancel' ? t('kasbon.confirm.cancelText') : t('kasbon.confirm.rejectText')}
        confirmLabel={dialog === 'cancel' ? t('kasbon.action.cancel') : t('kasbon.action.reject')}
        onConfirm={(reason) =>
          void (dialog === 'cancel' ? steps.cancel(advance.id, reason) : steps.reject(advance.id, reason)).then(finish)
        }
        sending={latch.busy}
        destructive
        guard={{ kind: 'reason', label: t('kasbon.confirm.reasonLabel'), placeholder: t('kasbon.confirm.reasonPlaceholder') }}
      />
      <RepaymentDialog
        open={dialog === 'repay'}
        onOpenChange={closeUnless}
        title={t('kasbon.repay.title')}
        description={t('kasbon.repay.text')}
        sending={latch.busy}
        onSave={(body) => steps.repay(advance.id, body)}
      />
      <RepaymentDialog
        open={dialog === 'repayAll'}
        onOpenChange={closeUnless}
        title={t('kasbon.repay.allTitle', { name: advance.employeeDisplayName })}
        description={t('kasbon.repay.allText')}
        sending={latch.busy}
        onSave={(body) => steps.repayEmployee(advance.id, advance.employeeId, body)}
      />
    </>
  );
}

export function AdvanceDetail({ id }: { id: string }) {
  const me = useMe();
  const client = useQueryClient();
  const query = useQuery({ ...advanceQuery(id), placeholderData: () => cachedAdvance(client, id) });
  if (query.isPending) return <PageSkeleton />;
  if (query.isError && !query.data) {
    const missing = query.error instanceof ApiError && query.error.status === 404;
    return <ErrorState message={missing ? t('kasbon.detail.notFound') : t('kasbon.loadFailed')} {...(missing ? {} : { onRetry: () => void query.refetch() })} />;
  }
  const advance = query.data;
  const real = !query.isPlaceholderData;
  const own = advanceView(me) === 'own' || isOwnAdvance(me, advance);
  return (
    <div className="flex flex-col gap-4">
      <HeaderCard advance={advance} own={own} />
      {isPaidOut(advance.status) ? <Ledger advance={advance} real={real} zone={organizationZone(me)} /> : null}
      <Facts advance={advance} />
      {real ? <Actions advance={advance} /> : null}
    </div>
  );
}
