// /transaksi and what hangs below it. In the wide rail the area splits: the
// list on the left, on the right the chosen transaction, else the
// new-transaction form (or "Pilih transaksi"). Elsewhere each path has its
// own screen, and the sidebar frame shows the list as a desk with tables.
import { Outlet, useParams } from '@tanstack/react-router';
import { useRef } from 'react';
import { X } from 'lucide-react';
import { hasQuickCreate } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { useFrame } from '../../core/frame/frame-context';
import { PathLink } from '../../core/frame/path-link';
import { HeaderActions, Screen, useHasHeaderActions } from '../../core/frame/screen';
import { TransactionsScreen } from './transactions-screen';
import { useMe } from '../../core/session/use-me';
import { focusRing, iconButtonClass } from '../../core/ui/styles';
import { useScrollTabStop } from '../../core/ui/use-scroll-tab-stop';
import { canRecord, transactionView } from './list-rules';
import { RecordLink } from './record-link';
import { TransactionDesk } from './transaction-desk';
import { TransactionDetail } from './transaction-detail';
import { TransactionForm } from './transaction-form';
import { TransactionRows } from './transaction-rows';
import { usePeriodList } from './use-period-list';

export function TransactionsArea() {
  const { mode, wideRail } = useFrame();
  return mode === 'rail' && wideRail ? <TransactionsSplit /> : <Outlet />;
}

/** The add button: in the header where there is one, else beside the title; the rail leaves it to its central "Catat". */
function useRecordAction() {
  const me = useMe();
  const { mode } = useFrame();
  const inHeader = useHasHeaderActions();
  if (!canRecord(me) || (mode === 'rail' && hasQuickCreate(me))) return { header: null, screen: undefined };
  const link = <RecordLink compact />;
  return inHeader ? { header: <HeaderActions>{link}</HeaderActions>, screen: undefined } : { header: null, screen: link };
}

export function TransactionsIndex() {
  const me = useMe();
  const { mode } = useFrame();
  const state = usePeriodList();
  const view = transactionView(me);
  const action = useRecordAction();
  return (
    <TransactionsScreen title={t('transactions.title')} action={action.screen}>
      {action.header}
      {mode === 'sidebar' ? <TransactionDesk view={view} state={state} /> : <TransactionRows view={view} state={state} />}
    </TransactionsScreen>
  );
}

function TransactionsSplit() {
  const pane = useRef<HTMLElement>(null);
  useScrollTabStop(pane);
  const me = useMe();
  const state = usePeriodList();
  const { transactionId } = useParams({ strict: false });
  const action = useRecordAction();
  return (
    <div className="flex min-h-full">
      <div className="min-w-0 flex-1 px-6 py-6">
        <Screen title={t('transactions.title')} action={action.screen}>
          {action.header}
          <TransactionRows view={transactionView(me)} state={state} selectedId={transactionId} />
        </Screen>
      </div>
      <aside ref={pane} aria-labelledby="transaction-pane-title" className={`sticky top-0 flex h-dvh w-[420px] shrink-0 flex-col overflow-y-auto border-l border-line bg-surface ${focusRing}`}>
        {transactionId ? (
          <>
            <div className="flex min-h-16 items-center gap-2 border-b border-line px-5">
              <h2 id="transaction-pane-title" className="min-w-0 flex-1 text-lg font-semibold">
                {t('transactions.detailTitle')}
              </h2>
              <PathLink to="/transaksi" aria-label={t('transactions.closeDetail')} className={iconButtonClass}>
                <X aria-hidden className="size-5" />
              </PathLink>
            </div>
            <div className="p-5">
              <TransactionDetail id={transactionId} />
            </div>
          </>
        ) : canRecord(me) ? (
          <>
            <div className="flex min-h-16 items-center border-b border-line px-5">
              <h2 id="transaction-pane-title" className="text-lg font-semibold">
                {t('transactions.record')}
              </h2>
            </div>
            <div className="p-5">
              <TransactionForm />
            </div>
          </>
        ) : (
          <div className="grid flex-1 place-items-center p-6 text-ink-muted">
            <p id="transaction-pane-title">{t('transactions.pickOne')}</p>
          </div>
        )}
      </aside>
    </div>
  );
}
