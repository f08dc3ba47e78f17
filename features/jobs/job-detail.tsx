// One job: the fee card, its facts, the division, the receipt photo and the
// actions the principal's rights and the job's status allow. A record
// borrowed from a cached list shows at once but offers nothing until the
// job itself has loaded; the split view's preview offers nothing either.
import { useQuery, useQueryClient, type QueryClient } from '@tanstack/react-query';
import clsx from 'clsx';
import { Pencil } from 'lucide-react';
import { useState } from 'react';
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { formatDateLong, formatWeekdayDayMonth } from '../../core/datetime';
import { Avatar } from '../../core/frame/avatar';
import { useFrame } from '../../core/frame/frame-context';
import { ApiError } from '../../core/http';
import { formatRupiah } from '../../core/money';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { ConfirmDialog } from '../../core/ui/confirm-dialog';
import { ErrorState } from '../../core/ui/error-state';
import { SheetOrDialog } from '../../core/ui/sheet-or-dialog';
import { PageSkeleton } from '../../core/ui/skeleton';
import { buttonClass, cardClass, iconButtonClass } from '../../core/ui/styles';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { jobKeys, jobQuery, type Job, type JobList } from './api';
import { EditDetailsDialog, EditFeeDialog, useEditForm } from './job-edit-dialogs';
import { JobStatusPill } from './job-list';
import { JobReceipt, useReceiptUpload } from './job-receipt';
import { employeePercent, jobView, NO_ACTIONS, offeredActions, ownAssignment, showsDescriptionFact, type JobView, type OfferedActions } from './job-rules';
import { useJobActions } from './use-job-actions';

/** A job with this id from any cached list, shown while the job itself loads. */
function borrowedJob(client: QueryClient, id: string): Job | undefined {
  for (const [, data] of client.getQueriesData<JobList | Job>({ queryKey: jobKeys.all })) {
    if (data && 'jobs' in data) {
      const found = data.jobs.find((job) => job.id === id);
      if (found) return found;
    }
  }
  return undefined;
}

function Facts({ job, view }: { job: Job; view: JobView }) {
  const me = useMe();
  const dateOf = view === 'staff' ? formatDateLong : formatWeekdayDayMonth;
  const rows: Array<[string, string]> = [];
  if (view === 'staff') {
    rows.push([t('jobs.fact.workDate'), dateOf(job.localDate)], [t('jobs.fact.branch'), job.branchName]);
  } else {
    const mine = ownAssignment(job, me);
    const percent = mine ? employeePercent(mine) : undefined;
    if (showsDescriptionFact(job.description)) rows.push([t('jobs.fact.job'), job.description]);
    rows.push([t('jobs.fact.workDate'), dateOf(job.localDate)]);
    if (mine?.shareRateName && percent !== undefined) rows.push([t('jobs.fact.kind'), t('jobs.fact.kindValue', { rate: mine.shareRateName, percent })]);
    if (mine) rows.push([t('jobs.fact.yourShare'), formatRupiah(mine.employeeShareAmount)]);
    rows.push([t('jobs.fact.branch'), job.branchName]);
  }
  if (job.receiptNumber) rows.push([t('jobs.fact.receiptNumber'), job.receiptNumber]);
  if (job.receiptDate) rows.push([t('jobs.fact.receiptDate'), dateOf(job.receiptDate)]);
  if (job.cancellationReason) rows.push([t('jobs.fact.cancellationReason'), job.cancellationReason]);
  if (job.rejectionReason) rows.push([t('jobs.fact.rejectionReason'), job.rejectionReason]);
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

function Division({ job }: { job: Job }) {
  return (
    <section aria-label={t('jobs.division')} className="flex flex-col gap-2">
      <h3 className="px-1 text-sm font-semibold text-ink-muted">{t('jobs.division')}</h3>
      <ul className={clsx(cardClass, 'divide-y divide-line')}>
        {job.assignments.map((a) => {
          const percent = employeePercent(a);
          const subtitle = [
            `${a.allocationPercent}%`,
            ...(a.shareRateName && percent !== undefined ? [a.shareRateName, `${percent}%`] : []),
            t('jobs.allotment', { amount: formatRupiah(a.allocatedAmount) }),
          ].join(' · ');
          return (
            <li key={a.id} className="flex items-center gap-3 px-4 py-3">
              <Avatar name={a.employeeDisplayName} tone="soft" size="sm" />
              <span className="flex min-w-0 flex-1 flex-col">
                <span className="truncate font-medium">{a.employeeDisplayName}</span>
                <span className="truncate text-sm text-ink-muted">{subtitle}</span>
              </span>
              <span className="font-semibold tabular-nums">{formatRupiah(a.employeeShareAmount)}</span>
            </li>
          );
        })}
        <li className="flex justify-between px-4 py-3 text-sm">
          <span className="text-ink-muted">{t('jobs.employeeShare')}</span>
          <span className="font-semibold tabular-nums">{formatRupiah(job.employeeShareAmount)}</span>
        </li>
        <li className="flex justify-between px-4 py-3 text-sm">
          <span className="text-ink-muted">{t('jobs.companyShare')}</span>
          <span className="font-semibold tabular-nums">{formatRupiah(job.companyShareAmount)}</span>
        </li>
      </ul>
    </section>
  );
}

type Dialog = 'details' | 'fee' | 'reject' | 'cancel' | 'menu' | null;

/** `titled`: the screen's title already names the job (own view on its own screen). */
export function JobDetail({ id, preview = false, titled = false }: { id: string; preview?: boolean; titled?: boolean }) {
  const me = useMe();
  const client = useQueryClient();
  const { mode } = useFrame();
  const query = useQuery(jobQuery(id));
  const borrowed = query.data ? undefined : borrowedJob(client, id);
  const job = query.data ?? borrowed;
  if (!job) {
    if (query.isError) {
      const missing = query.error instanceof ApiError && query.error.status === 404;
      return <ErrorState message={missing ? t('jobs.notFound') : t('jobs.loadFailed')} {...(missing ? {} : { onRetry: () => void query.refetch() })} />;
    }
    return <PageSkeleton />;
  }
  const actions = query.data && !preview ? offeredActions(job, me) : NO_ACTIONS;
  return <JobBody job={job} view={jobView(me)} actions={actions} sheet={mode === 'mobile'} titled={titled} />;
}

function JobBody({ job, view, actions, sheet, titled }: { job: Job; view: JobView; actions: OfferedActions; sheet: boolean; titled: boolean }) {
  const me = useMe();
  const latch = useBusyLatch();
  const status = useJobActions(latch);
  const edit = useEditForm(job);
  const receipt = useReceiptUpload(job, latch);
  const [dialog, setDialog] = useState<Dialog>(null);
  const close = (open: boolean) => {
    if (!open) setDialog(null);
  };
  const settled = job.status === 'accepted' || job.status === 'completed';
  const feeDialog: Dialog = actions.feeOnly ? 'fee' : actions.edit && actions.feeInEdit ? 'details' : null;
  const primary = actions.reject || actions.accept || actions.complete;
  const ownBar = view === 'own' && !primary;
  const menuHasItems = actions.feeOnly || actions.edit || actions.photo || actions.cancel;
  const mine = ownAssignment(job, me);
  const showDivision = view === 'staff' && (job.assignments.length > 1 || !mine);
  return (
    <div className="flex flex-col gap-4">
      <div className={clsx(cardClass, 'flex flex-col gap-2 p-4')}>
        <div className="flex items-center justify-between gap-2">
          <span className="text-sm font-medium text-ink-muted">{t('jobs.fact.fee')}</span>
          <JobStatusPill status={job.status} />
        </div>
        <div className="flex items-center gap-2">
          <span className="text-3xl font-bold tracking-tight tabular-nums">{formatRupiah(job.grossLaborAmount)}</span>
          {feeDialog ? (
            <button type="button" aria-label={t('jobs.action.editFee')} className={iconButtonClass} disabled={latch.busy} onClick={() => setDialog(feeDialog)}>
              <Pencil aria-hidden className="size-4" />
            </button>
          ) : null}
        </div>
        {settled && !can(me, 'job.update_all') ? <p className="text-sm text-ink-muted">{t('jobs.feeLocked')}</p> : null}
        {titled ? null : <p className="font-semibold break-words">{job.description}</p>}
      </div>
      <Facts job={job} view={view} />
      {showDivision ? <Division job={job} /> : null}
      <JobReceipt job={job} heading={view === 'staff' ? t('jobs.photo.title') : t('jobs.receipt')} canTake={actions.photo} onTake={receipt.open} busy={latch.busy} />
      {ownBar ? (
        actions.edit || actions.cancel ? (
          <div className="flex flex-wrap gap-2">
            {actions.edit ? (
              <Button variant="outline" disabled={latch.busy} onClick={() => setDialog('details')}>
                {t('jobs.action.editShort')}
              </Button>
            ) : null}
            {actions.cancel ? (
              <Button variant="dangerText" disabled={latch.busy} onClick={() => setDialog('cancel')}>
                {t('jobs.action.cancel')}
              </Button>
            ) : null}
          </div>
        ) : null
      ) : primary || menuHasItems ? (
        <div className="flex flex-wrap gap-2">
          {actions.reject ? (
            <Button variant="outline" disabled={latch.busy} onClick={() => setDialog('reject')}>
              {t('jobs.action.reject')}
            </Button>
          ) : null}
          {actions.accept ? (
            <Button disabled={latch.busy} onClick={() => void status.accept(job.id)}>
              {t('jobs.action.accept')}
            </Button>
          ) : null}
          {actions.complete ? (
            <Button disabled={latch.busy} onClick={() => void status.complete(job.id)}>
              {t('jobs.action.complete')}
            </Button>
          ) : null}
          {menuHasItems ? (
            <Button variant="outline" disabled={latch.busy} onClick={() => setDialog('menu')}>
              {t('jobs.action.more')}
            </Button>
          ) : null}
        </div>
      ) : null}
      <SheetOrDialog open={dialog === 'menu'} onOpenChange={close} title={job.description} variant={sheet ? 'sheet' : 'dialog'}>
        <div className="flex flex-col gap-1 pb-2">
          {actions.feeOnly || actions.edit ? (
            <button type="button" className={buttonClass('text')} onClick={() => setDialog(actions.feeOnly ? 'fee' : 'details')}>
              {actions.feeOnly ? t('jobs.action.editFee') : t('jobs.action.edit')}
            </button>
          ) : null}
          {actions.photo ? (
            <button
              type="button"
              className={buttonClass('text')}
              onClick={() => {
                setDialog(null);
                receipt.open();
              }}
            >
              {t('jobs.action.takePhoto')}
            </button>
          ) : null}
          {actions.cancel ? (
            <button type="button" className={buttonClass('dangerText')} onClick={() => setDialog('cancel')}>
              {t('jobs.action.cancel')}
            </button>
          ) : null}
        </div>
      </SheetOrDialog>
      {actions.edit ? <EditDetailsDialog job={job} state={edit} open={dialog === 'details'} onOpenChange={close} latch={latch} withFee={actions.feeInEdit} /> : null}
      {actions.feeOnly ? <EditFeeDialog job={job} state={edit} open={dialog === 'fee'} onOpenChange={close} latch={latch} /> : null}
      <ConfirmDialog
        open={dialog === 'reject' && actions.reject}
        onOpenChange={close}
        title={t('jobs.rejectTitle')}
        text={t('jobs.rejectText')}
        confirmLabel={t('jobs.action.reject')}
        sending={latch.busy}
        destructive
        guard={{ kind: 'reason', label: t('jobs.rejectReason'), placeholder: t('jobs.rejectPlaceholder') }}
        onConfirm={(reason) => void status.reject(job.id, reason).then((done) => done && setDialog(null))}
      />
      <ConfirmDialog
        open={dialog === 'cancel' && actions.cancel}
        onOpenChange={close}
        title={t('jobs.cancelTitle')}
        text={t('jobs.cancelText')}
        confirmLabel={t('jobs.action.cancel')}
        sending={latch.busy}
        destructive
        guard={{ kind: 'reason', label: t('jobs.cancelReason'), placeholder: t('jobs.cancelPlaceholder') }}
        onConfirm={(reason) => void status.cancel(job.id, reason).then((done) => done && setDialog(null))}
      />
      {receipt.sheet}
    </div>
  );
}
