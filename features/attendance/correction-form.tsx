// "Koreksi": a reviewer's change to one record with a written reason. Filled
// once from the record, and again from the reloaded record after each save.
import { useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { Controller, useForm } from 'react-hook-form';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { failureText } from '../../core/http';
import { Button } from '../../core/ui/button';
import { Field } from '../../core/ui/field';
import { Select } from '../../core/ui/select';
import { cardClass } from '../../core/ui/styles';
import { Switch } from '../../core/ui/switch';
import { TextInput } from '../../core/ui/text-input';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import type { AttendanceRecord } from './api';
import { afterCorrection, correctRecord, recordDetailQuery } from './record-api';
import { buildCorrection, correctionFormOf, statusDefaults, statusOptions, type CorrectionForm as FormValues, type RuleWindow } from './record-rules';

export interface CorrectionFormProps {
  record: AttendanceRecord;
  zone: string;
  windows: readonly RuleWindow[];
  mayMarkGpsValid: boolean;
}

export function CorrectionForm({ record, zone, windows, mayMarkGpsValid }: CorrectionFormProps) {
  const client = useQueryClient();
  const latch = useBusyLatch();
  // What the form was filled with: a field still showing it is no change.
  const [initial, setInitial] = useState(() => correctionFormOf(record, zone));
  const form = useForm<FormValues>({ defaultValues: initial });
  const options = statusOptions(windows, record.status);

  const save = form.handleSubmit((values) => {
    const built = buildCorrection(values, initial, record, zone);
    if (!built.ok) {
      toast.error(built.error);
      return;
    }
    void latch.run(async () => {
      try {
        await correctRecord(record.id, built.request);
      } catch (error) {
        toast.error(failureText(error, t('attendance.record.form.saveFailed')));
        return;
      }
      await afterCorrection(client, record.id);
      const reloaded = client.getQueryData(recordDetailQuery(record.id).queryKey)?.record ?? record;
      const refill = correctionFormOf(reloaded, zone);
      setInitial(refill);
      form.reset(refill);
      toast.success(t('attendance.record.form.saved'));
    });
  });

  return (
    <section className={`${cardClass} flex flex-col gap-4 p-4`} aria-labelledby="correction-title">
      <h2 id="correction-title" className="text-base font-semibold">
        {t('attendance.record.form.title')}
      </h2>
      <form noValidate className="flex flex-col gap-4" onSubmit={(event) => void save(event)}>
        <Field label={t('attendance.record.form.status')}>
          {(control) => (
            <Controller
              control={form.control}
              name="status"
              render={({ field }) => (
                <Select
                  {...control}
                  options={options}
                  value={field.value}
                  onValueChange={(status) => {
                    field.onChange(status);
                    const defaults = statusDefaults(windows, status);
                    if (defaults) {
                      form.setValue('score', String(defaults.score));
                      form.setValue('mealEligible', defaults.mealEligible);
                    }
                  }}
                />
              )}
            />
          )}
        </Field>
        <Field label={t('attendance.record.form.score')}>
          {(control) => <TextInput {...control} inputMode="numeric" autoComplete="off" {...form.register('score')} />}
        </Field>
        <div className="grid gap-4 sm:grid-cols-2">
          <Field label={t('attendance.record.form.clockIn')}>
            {(control) => <TextInput {...control} type="datetime-local" {...form.register('clockIn')} />}
          </Field>
          <Field label={t('attendance.record.form.clockOut')}>
            {(control) => <TextInput {...control} type="datetime-local" {...form.register('clockOut')} />}
          </Field>
        </div>
        <Controller
          control={form.control}
          name="mealEligible"
          render={({ field }) => <Switch label={t('attendance.record.form.meal')} checked={field.value} onCheckedChange={field.onChange} />}
        />
        {mayMarkGpsValid ? (
          <Controller
            control={form.control}
            name="markGpsValid"
            render={({ field }) => <Switch label={t('attendance.record.form.gps')} checked={field.value} onCheckedChange={field.onChange} />}
          />
        ) : null}
        <Field label={t('attendance.record.form.reason')}>
          {(control) => (
            <TextInput {...control} placeholder={t('attendance.record.form.reasonPlaceholder')} autoComplete="off" {...form.register('reason')} />
          )}
        </Field>
        <Button type="submit" disabled={latch.busy} className="w-full">
          {t('attendance.record.form.save')}
        </Button>
      </form>
    </section>
  );
}
