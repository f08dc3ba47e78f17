// One transaction: its facts, and for a posted one "Ubah" and "Batalkan
// transaksi" to principals holding those rights. One busy latch covers both.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import clsx from 'clsx';
import { useState } from 'react';
import { toast } from 'sonner';
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { formatDate, formatDateTime, formatTime } from '../../core/datetime';
import { ApiError, failureText } from '../../core/http';
import { organizationZone } from '../../core/me';
import { formatRupiah } from '../../core/money';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { ConfirmDialog } from '../../core/ui/confirm-dialog';
import { ErrorState } from '../../core/ui/error-state';
import { FormDialog } from '../../core/ui/form-dialog';
import { PageSkeleton } from '../../core/ui/skeleton';
import { cardClass } from '../../core/ui/styles';
import { TonePill } from '../../core/ui/tone-pill';
import { useBusyLatch, type BusyLatch } from '../../core/ui/use-busy-latch';
import { afterChange, correctTransaction, transactionQuery, voidTransaction, type Transaction } from './api';
import { amountInvalid, correctionPreset, correctionRequest, type CorrectionForm } from './form-rules';
import { paymentLabel, statusLabel, statusTone, transactionView } from './list-rules';
import { TransactionFields } from './transaction-fields';

function Facts({ transaction, zone }: { transaction: Transaction; zone: string }) {
  const rows: Array<[string, string]> = [
    [t('transactions.detail.paymentType'), paymentLabel(transaction.paymentType)],
    [t('transactions.detail.date'), `${formatDate(transaction.localDate)}, ${formatTime(transaction.createdAt, zone)}`],
    [t('transactions.detail.cashier'), transaction.employeeDisplayName],
    [t('transactions.detail.branch'), transaction.branchName],
    [t('transactions.detail.note'), transaction.note || t('common.emptyValue')],
  ];
  if (transaction.voidReason) rows.push([t('transactions.detail.voidReason'), transaction.voidReason]);
  if (transaction.voidedAt) rows.push([t('transactions.detail.voidedAt'), formatDateTime(transaction.voidedAt, zone)]);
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

function EditDialog({ transaction, open, onOpenChange, latch }: { transaction: Transaction; open: boolean; onOpenChange: (open: boolean) => void; latch: BusyLatch }) {
  const client = useQueryClient();
  const [form, setForm] = useState<CorrectionForm>(() => correctionPreset(transaction));
  const [wasOpen, setWasOpen] = useState(open);
  if (open !== wasOpen) {
    setWasOpen(open);
    // Opened on the transaction as it is now; closed, nothing typed is kept.
    setForm(correctionPreset(transaction));
  }
  const submit = () =>
    void latch.run(async () => {
      const request = correctionRequest(transaction, form);
      if (!request.ok) {
        toast.error(request.reason === 'amount' ? t('transactions.form.amountRule') : t('transactions.edit.failed'));
        return;
      }
      try {
        await correctTransaction(transaction.id, request.body);
        toast.success(t('transactions.edit.saved'));
        onOpenChange(false);
        void afterChange(client, transaction.id);
      } catch (error) {
        toast.error(failureText(error, t('transactions.edit.failed')));
      }
    });
  return (
    <FormDialog
      open={open}
      onOpenChange={onOpenChange}
      title={t('transactions.edit.title')}
      submitLabel={t('transactions.form.save')}
      onSubmit={submit}
      sending={latch.busy}
      canSubmit={!amountInvalid(form.amountText)}
    >
      <TransactionFields
        value={form}
        onChange={setForm}
        disabled={latch.busy}
        amountPlaceholder={correctionPreset(transaction).amountText}
        notePlaceholder={transaction.note || t('transactions.form.notePlaceholder')}
      />
    </FormDialog>
  );
}

export function TransactionDetail({ id }: { id: string }) {
  const me = useMe();
  const client = useQueryClient();
  const query = useQuery(transactionQuery(id));
  const latch = useBusyLatch();
  const [editing, setEditing] = useState(false);
  const [voiding, setVoiding] = useState(false);
  const zone = organizationZone(me);
  if (query.isPending) return <PageSkeleton />;
  if (query.isError) {
    const missing = query.error instanceof ApiError && query.error.status === 404;
    return <ErrorState message={missing ? t('transactions.detail.notFound') : t('transactions.loadFailed')} {...(missing ? {} : { onRetry: () => void query.refetch() })} />;
  }
  const transaction = query.data;
  const posted = transaction.status === 'posted';
  const view = transactionView(me);
  const confirmVoid = (reason: string) =>
    void latch.run(async () => {
      try {
        await voidTransaction(transaction.id, reason);
        toast.success(t('transactions.void.done'));
        setVoiding(false);
        void afterChange(client, transaction.id);
      } catch (error) {
        toast.error(failureText(error, t('transactions.void.failed')));
      }
    });
  const canEdit = posted && can(me, 'transaction.update');
  const canVoid = posted && can(me, 'transaction.void');
  return (
    <div className="flex flex-col gap-4">
      <div className="flex flex-col gap-1">
        <div className="flex flex-wrap items-center gap-2">
          <span className="font-semibold">{transaction.number}</span>
          <TonePill tone={statusTone(transaction.status, view)}>{statusLabel(transaction.status)}</TonePill>
        </div>
        <span className={clsx('text-3xl font-bold tracking-tight tabular-nums', !posted && 'text-ink-muted')}>{formatRupiah(transaction.amount)}</span>
      </div>
      <Facts transaction={transaction} zone={zone} />
      {canEdit || canVoid ? (
        <div className="flex flex-wrap gap-2">
          {canEdit ? (
            <Button variant="outline" disabled={latch.busy} onClick={() => setEditing(true)}>
              {t('transactions.edit.action')}
            </Button>
          ) : null}
          {canVoid ? (
            <Button variant="dangerText" disabled={latch.busy} onClick={() => setVoiding(true)}>
              {t('transactions.void.action')}
            </Button>
          ) : null}
        </div>
      ) : null}
      {canEdit ? <EditDialog transaction={transaction} open={editing} onOpenChange={setEditing} latch={latch} /> : null}
      <ConfirmDialog
        open={voiding && posted}
        onOpenChange={setVoiding}
        title={t('transactions.void.title')}
        text={t('transactions.void.text')}
        confirmLabel={t('transactions.void.action')}
        onConfirm={confirmVoid}
        sending={latch.busy}
        destructive
        guard={{ kind: 'reason', label: t('transactions.void.reasonLabel'), placeholder: t('transactions.void.reasonPlaceholder') }}
      />
    </div>
  );
}
