// "Ubah pekerjaan" and "Ubah ongkos kerja". The form is filled from the job
// when it loads and again when a newer version arrives, unless the user has
// changed a field since; closing a dialog discards what was typed. Each
// request carries the version the form was filled from, so an edit of an
// outdated job is refused by the service and the input stays.
import { useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { failureText } from '../../core/http';
import { RupiahInput } from '../../core/inputs/rupiah-input';
import { Field } from '../../core/ui/field';
import { FormDialog } from '../../core/ui/form-dialog';
import { TextInput } from '../../core/ui/text-input';
import type { BusyLatch } from '../../core/ui/use-busy-latch';
import { editJob, afterJobChange, jobKeys, type Job, type JobEdit } from './api';
import { detailsEditRequest, editFormOf, feeEditRequest, shouldRefill, versionKey, type EditForm, type EditRequest } from './job-rules';

/** The form state of a job's edit dialogs with the refill rule. */
export function useEditForm(job: Job) {
  const [form, setForm] = useState<EditForm>(() => editFormOf(job));
  const [filledFrom, setFilledFrom] = useState<string | undefined>(() => versionKey(job));
  const [touched, setTouched] = useState(false);
  if (shouldRefill(filledFrom, job, touched)) {
    setForm(editFormOf(job));
    setFilledFrom(versionKey(job));
  }
  return {
    form,
    /** The `updatedAt` of the version the form was filled from. */
    version: filledFrom ? filledFrom.slice(filledFrom.indexOf('@') + 1) : job.updatedAt,
    change: (patch: Partial<EditForm>) => {
      setForm((current) => ({ ...current, ...patch }));
      setTouched(true);
    },
    /** Back to the job as it is now, untouched (a closed dialog, a saved edit). */
    reset: (from: Job) => {
      setForm(editFormOf(from));
      setFilledFrom(versionKey(from));
      setTouched(false);
    },
  };
}

export type EditFormState = ReturnType<typeof useEditForm>;

function useSave(job: Job, state: EditFormState, latch: BusyLatch, onDone: () => void) {
  const client = useQueryClient();
  return (request: EditRequest) =>
    void latch.run(async () => {
      if (!request.ok) {
        toast.error(request.error);
        return;
      }
      try {
        const saved = await editJob(job.id, request.body as JobEdit);
        client.setQueryData(jobKeys.detail(job.id), saved);
        toast.success(t('jobs.done.saved'));
        state.reset(saved);
        onDone();
        void afterJobChange(client, job.id);
      } catch (error) {
        toast.error(failureText(error, t('jobs.failed.save')));
      }
    });
}

interface DialogProps {
  job: Job;
  state: EditFormState;
  open: boolean;
  onOpenChange: (open: boolean) => void;
  latch: BusyLatch;
}

function closer(job: Job, state: EditFormState, onOpenChange: (open: boolean) => void) {
  return (open: boolean) => {
    if (!open) state.reset(job);
    onOpenChange(open);
  };
}

export function EditDetailsDialog({ job, state, open, onOpenChange, latch, withFee }: DialogProps & { withFee: boolean }) {
  const save = useSave(job, state, latch, () => onOpenChange(false));
  const { form } = state;
  return (
    <FormDialog
      open={open}
      onOpenChange={closer(job, state, onOpenChange)}
      title={t('jobs.action.edit')}
      submitLabel={t('jobs.edit.save')}
      onSubmit={() => save(detailsEditRequest(job, state.version, form, withFee))}
      sending={latch.busy}
      canSubmit={form.description.trim() !== ''}
    >
      <Field label={t('jobs.edit.job')}>
        {(control) => <TextInput {...control} value={form.description} onChange={(e) => state.change({ description: e.target.value })} disabled={latch.busy} />}
      </Field>
      {withFee ? (
        <Field label={t('jobs.edit.fee')}>
          {(control) => <RupiahInput {...control} value={form.fee} onValueChange={(fee) => state.change({ fee })} disabled={latch.busy} />}
        </Field>
      ) : null}
      <Field label={t('jobs.edit.receiptNumber')}>
        {(control) => (
          <TextInput {...control} value={form.receiptNumber} placeholder={t('jobs.edit.optional')} onChange={(e) => state.change({ receiptNumber: e.target.value })} disabled={latch.busy} />
        )}
      </Field>
      <Field label={t('jobs.edit.receiptDate')}>
        {(control) => <TextInput {...control} type="date" value={form.receiptDate} onChange={(e) => state.change({ receiptDate: e.target.value })} disabled={latch.busy} />}
      </Field>
    </FormDialog>
  );
}

export function EditFeeDialog({ job, state, open, onOpenChange, latch }: DialogProps) {
  const save = useSave(job, state, latch, () => onOpenChange(false));
  return (
    <FormDialog
      open={open}
      onOpenChange={closer(job, state, onOpenChange)}
      title={t('jobs.action.editFee')}
      submitLabel={t('jobs.edit.save')}
      onSubmit={() => save(feeEditRequest(job, state.version, state.form.fee))}
      sending={latch.busy}
    >
      <Field label={t('jobs.edit.fee')} hint={t('jobs.edit.feeHint')}>
        {(control) => <RupiahInput {...control} value={state.form.fee} onValueChange={(fee) => state.change({ fee })} disabled={latch.busy} />}
      </Field>
    </FormDialog>
  );
}
