// /jobs/new: recording a job. For others: branch, division and each one's
// share rate; for oneself: at most a share rate of one's own scheme. The
// receipt photo is held until the job is saved, then uploaded to it.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import { Link, useNavigate } from '@tanstack/react-router';
import clsx from 'clsx';
import { Camera, X } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { toast } from 'sonner';
import { can } from '../../core/access';
import { useAssigneeDirectory, type Assignee, type AssigneeCompensation } from '../../core/assignee-directory';
import { t } from '../../core/catalogue/translate';
import { todayInZone } from '../../core/datetime';
import { PhotoCaptureSheet } from '../../core/device/photo-capture-sheet';
import { Avatar } from '../../core/frame/avatar';
import { Screen } from '../../core/frame/screen';
import { failureText } from '../../core/http';
import { PercentInput } from '../../core/inputs/percent-input';
import { RupiahInput } from '../../core/inputs/rupiah-input';
import { organizationZone } from '../../core/me';
import { useMe } from '../../core/session/use-me';
import { AssigneePickerSheet } from '../../core/ui/assignee-picker-sheet';
import { Button } from '../../core/ui/button';
import { Field } from '../../core/ui/field';
import { Select } from '../../core/ui/select';
import { buttonClass, cardClass, focusRing, iconButtonClass } from '../../core/ui/styles';
import { TextArea } from '../../core/ui/text-area';
import { TextInput } from '../../core/ui/text-input';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { employeeQuery } from '../employees/api';
import { afterRecord, recordJob, uploadReceipt } from './api';
import {
  formLayout,
  hasJobRates,
  newJobRequest,
  photoAllowed,
  presetPercent,
  rateOptions,
  showsOwnRate,
  startBranch,
  totalPercent,
  type AssigneeRow,
} from './job-form-rules';

export function NewJobScreen() {
  const me = useMe();
  return (
    <Screen title={t('jobs.record')}>
      {formLayout(me) === 'none' ? (
        <div className="flex flex-col items-start gap-3">
          <p>{t('jobs.form.noRight')}</p>
          <Link to="/jobs" className={buttonClass('outline', 'compact')}>
            {t('common.back')}
          </Link>
        </div>
      ) : (
        <NewJobForm />
      )}
    </Screen>
  );
}

function usePhotoUrl(photo: Blob | null): string | undefined {
  const [url, setUrl] = useState<string>();
  useEffect(() => {
    if (!photo) return;
    const made = URL.createObjectURL(photo);
    setUrl(made);
    return () => {
      URL.revokeObjectURL(made);
      setUrl(undefined);
    };
  }, [photo]);
  return url;
}

function AssigneeCard({ row, employee, onChange, onRemove, disabled }: { row: AssigneeRow; employee: Assignee | undefined; onChange: (patch: Partial<AssigneeRow>) => void; onRemove: () => void; disabled: boolean }) {
  const name = employee?.displayName ?? '';
  const options = rateOptions(employee?.compensation, ' ');
  return (
    <li className={clsx(cardClass, 'flex flex-col gap-3 p-3')}>
      <div className="flex items-center gap-3">
        <Avatar name={name} tone="soft" size="sm" />
        <span className="min-w-0 flex-1 truncate font-medium">{name}</span>
        <button type="button" aria-label={t('jobs.form.removeEmployee', { name })} className={iconButtonClass} disabled={disabled} onClick={onRemove}>
          <X aria-hidden className="size-4" />
        </button>
      </div>
      <div className="flex items-center gap-3">
        {hasJobRates(employee?.compensation) ? (
          <div className="min-w-0 flex-1">
            <Select aria-label={t('jobs.form.rateOf', { name })} options={options} value={row.shareRateId} onValueChange={(shareRateId) => onChange({ shareRateId })} disabled={disabled} />
          </div>
        ) : (
          <span className="flex-1 text-sm text-ink-muted">{t('jobs.form.allocation')}</span>
        )}
        <div className="w-28">
          <PercentInput aria-label={t('jobs.form.allocationOf', { name })} value={row.percent} onChange={(event) => onChange({ percent: event.target.value })} disabled={disabled} />
        </div>
      </div>
    </li>
  );
}

function NewJobForm() {
  const me = useMe();
  const client = useQueryClient();
  const navigate = useNavigate();
  const latch = useBusyLatch();
  const layout = formLayout(me);
  const zone = organizationZone(me);
  const directory = useAssigneeDirectory(layout === 'others');
  const [description, setDescription] = useState('');
  const [fee, setFee] = useState('');
  const [branchId, setBranchId] = useState('');
  const [receiptNumber, setReceiptNumber] = useState('');
  const [receiptDate, setReceiptDate] = useState<{ value: string; edited: boolean }>({ value: '', edited: false });
  const [rows, setRows] = useState<AssigneeRow[]>([]);
  const [ownRateId, setOwnRateId] = useState('');
  const [photo, setPhoto] = useState<Blob | null>(null);
  const [picking, setPicking] = useState(false);
  const [capturing, setCapturing] = useState(false);
  const nextKey = useRef(0);
  const photoUrl = usePhotoUrl(photo);

  const ownRecordWanted = can(me, 'job.create_own') && me.employee !== null && rows.length === 0;
  const own = useQuery({ ...employeeQuery(me.employee?.id ?? ''), enabled: ownRecordWanted });
  const scheme = own.data?.employee?.compensation;
  const ownCompensation: AssigneeCompensation | null = scheme
    ? {
        type: scheme.type,
        employeeSharePercent: scheme.employeeSharePercent,
        jobRates: scheme.jobRates.flatMap((rate) => (rate.id ? [{ id: rate.id, name: rate.name, employeeSharePercent: rate.employeeSharePercent }] : [])),
      }
    : null;
  const ownLoading = ownRecordWanted && own.isPending;
  const branch = branchId || startBranch(me, directory.branches);
  const date = receiptDate.edited ? receiptDate.value : todayInZone(zone);
  const total = totalPercent(rows);
  const mayAttach = photoAllowed(me, rows);

  const change = (key: string, patch: Partial<AssigneeRow>) => setRows((current) => current.map((row) => (row.key === key ? { ...row, ...patch } : row)));
  const add = (employee: Assignee) =>
    setRows((current) => [...current, { key: `row-${nextKey.current++}`, employeeId: employee.id, percent: presetPercent(current), shareRateId: '' }]);

  const save = () =>
    void latch.run(async () => {
      const check = newJobRequest(me, { description, fee, branchId: branch, receiptNumber, receiptDate: date, rows, ownRateId }, ownCompensation);
      if (!check.ok) {
        toast.error(check.error);
        return;
      }
      let saved;
      try {
        saved = await recordJob(check.body);
      } catch (error) {
        toast.error(failureText(error, t('jobs.failed.record')));
        return;
      }
      let uploadFailure: unknown;
      if (photo && mayAttach) {
        try {
          await uploadReceipt(saved.id, photo);
        } catch (error) {
          uploadFailure = error;
        }
      }
      toast.success(t('jobs.done.recorded'));
      if (uploadFailure !== undefined) toast.error(failureText(uploadFailure, t('jobs.failed.upload')));
      void afterRecord(client);
      void navigate({ to: '/jobs/$jobId', params: { jobId: saved.id } });
    });

  const descriptionField = (
    <Field label={t('jobs.form.job')}>
      {(control) => (
        <TextArea
          {...control}
          rows={2}
          value={description}
          onChange={(event) => setDescription(event.target.value)}
          placeholder={t('jobs.form.jobPlaceholder')}
          disabled={latch.busy}
        />
      )}
    </Field>
  );
  const feeField = (
    <Field label={t('jobs.form.fee')}>
      {(control) => <RupiahInput {...control} value={fee} onValueChange={setFee} placeholder={t('jobs.form.feePlaceholder')} disabled={latch.busy} />}
    </Field>
  );
  const receiptFields = (
    <div className="grid grid-cols-2 gap-3">
      <Field label={t('jobs.form.receiptNumber')}>
        {(control) => <TextInput {...control} value={receiptNumber} placeholder={t('jobs.form.optional')} onChange={(event) => setReceiptNumber(event.target.value)} disabled={latch.busy} />}
      </Field>
      <Field label={t('jobs.form.receiptDate')}>
        {(control) => <TextInput {...control} type="date" value={date} onChange={(event) => setReceiptDate({ value: event.target.value, edited: true })} disabled={latch.busy} />}
      </Field>
    </div>
  );
  const ownRate = showsOwnRate(rows, ownCompensation) ? (
    <Field label={t('jobs.form.ownRate')}>
      {(control) => <Select {...control} options={rateOptions(ownCompensation, ' · ')} value={ownRateId} onValueChange={setOwnRateId} disabled={latch.busy} />}
    </Field>
  ) : null;
  const photoSheet = (
    <PhotoCaptureSheet
      open={capturing}
      onCancel={() => setCapturing(false)}
      onConfirm={(taken) => {
        setPhoto(taken);
        setCapturing(false);
      }}
      title={t('jobs.photo.title')}
      hint={t('jobs.photo.hint')}
      captureLabel={t('jobs.photo.capture')}
      submitLabel={t('jobs.photo.submitForm')}
      facing="environment"
      mirror={false}
    />
  );
  const removePhoto = (
    <Button size="compact" variant="dangerText" disabled={latch.busy} onClick={() => setPhoto(null)}>
      {t('jobs.photo.remove')}
    </Button>
  );

  return (
    <form
      noValidate
      className="flex max-w-xl flex-col gap-4"
      onSubmit={(event) => {
        event.preventDefault();
        save();
      }}
    >
      {descriptionField}
      {feeField}
      {layout === 'others' ? (
        <>
          {directory.branches.length > 0 ? (
            <Field label={t('jobs.form.branch')}>
              {(control) => <Select {...control} options={directory.branches.map((b) => ({ value: b.id, label: b.name }))} value={branch} onValueChange={setBranchId} disabled={latch.busy} />}
            </Field>
          ) : null}
          {receiptFields}
          <hr className="border-line" />
          <div className="flex items-baseline justify-between">
            <h2 className="font-semibold">{t('jobs.form.division')}</h2>
            <span className={clsx('text-sm font-semibold tabular-nums', rows.length > 0 && total !== 100 ? 'text-warning' : 'text-ink-muted')}>
              {t('jobs.form.total', { percent: total })}
            </span>
          </div>
          {rows.length > 0 ? (
            <ul className="flex flex-col gap-2">
              {rows.map((row) => (
                <AssigneeCard
                  key={row.key}
                  row={row}
                  employee={directory.employees.find((e) => e.id === row.employeeId)}
                  onChange={(patch) => change(row.key, patch)}
                  onRemove={() => setRows((current) => current.filter((r) => r.key !== row.key))}
                  disabled={latch.busy}
                />
              ))}
            </ul>
          ) : null}
          <Button variant="outline" disabled={latch.busy} onClick={() => setPicking(true)}>
            {t('jobs.form.addEmployee')}
          </Button>
          {ownRate}
          {mayAttach ? (
            <div className={clsx(cardClass, 'flex items-center gap-3 p-3')}>
              {photoUrl ? <img src={photoUrl} alt={t('jobs.receiptAlt')} className="size-12 rounded-lg object-cover" /> : <Camera aria-hidden className="size-6 text-ink-muted" />}
              <button type="button" className={clsx('flex min-w-0 flex-1 flex-col text-left', focusRing)} disabled={latch.busy} onClick={() => setCapturing(true)}>
                <span className="font-medium">{photo ? t('jobs.photo.ready') : t('jobs.photo.capture')}</span>
                {photo ? null : <span className="text-sm text-ink-muted">{t('jobs.form.optional')}</span>}
              </button>
              {photo ? removePhoto : null}
            </div>
          ) : null}
          <AssigneePickerSheet open={picking} onOpenChange={setPicking} exclude={rows.map((row) => row.employeeId)} onPick={add} />
        </>
      ) : (
        <>
          {ownRate}
          {receiptFields}
          <section aria-label={t('jobs.receipt')} className="flex flex-col gap-2">
            <div className="flex items-center justify-between">
              <h2 className="text-sm font-semibold">{t('jobs.receipt')}</h2>
              {photo ? removePhoto : null}
            </div>
            <button
              type="button"
              disabled={latch.busy}
              onClick={() => setCapturing(true)}
              className={clsx(cardClass, 'flex h-44 flex-col items-center justify-center gap-2 border-dashed text-primary', focusRing)}
            >
              {photoUrl ? (
                <img src={photoUrl} alt={t('jobs.receiptAlt')} className="h-full w-full object-cover" />
              ) : (
                <>
                  <Camera aria-hidden className="size-8" />
                  <span className="font-medium">{t('jobs.photo.capture')}</span>
                </>
              )}
            </button>
          </section>
        </>
      )}
      {photoSheet}
      <Button type="submit" busy={latch.busy} disabled={description.trim() === '' || ownLoading}>
        {t('jobs.form.save')}
      </Button>
    </form>
  );
}
