// "Gaji per hari": each day's pay of a line; editors open a day in a sheet and
// set its amount by hand or return it to automatic.
import { useQueryClient } from '@tanstack/react-query';
import clsx from 'clsx';
import { useState } from 'react';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { formatWeekdayShort } from '../../core/datetime';
import { failureText } from '../../core/http';
import { RupiahInput } from '../../core/inputs/rupiah-input';
import { formatRupiah, formatThousands } from '../../core/money';
import { TONE_CLASSES } from '../../core/tones';
import { Field } from '../../core/ui/field';
import { FormDialog } from '../../core/ui/form-dialog';
import { SegmentedChoice } from '../../core/ui/segmented-choice';
import { cardClass, rowClass } from '../../core/ui/styles';
import { TextInput } from '../../core/ui/text-input';
import type { BusyLatch } from '../../core/ui/use-busy-latch';
import { dayPreset, dayRequest, visibleDays, type DayMode } from './day-pay-rules';
import { attendanceStatus } from './pay-figures';
import { afterPeriodChange, clearDayPay, setDayPay, type PayDay, type PayrollLine } from './period-api';

export interface DayPayProps {
  periodId: string;
  line: PayrollLine;
  editor: boolean;
  latch: BusyLatch;
}

export function DayPay({ periodId, line, editor, latch }: DayPayProps) {
  const [open, setOpen] = useState<PayDay | null>(null);
  const days = visibleDays(line.days ?? [], editor);
  return (
    <section className="flex flex-col gap-2" aria-labelledby="payroll-day-pay">
      <h2 id="payroll-day-pay" className="text-sm font-semibold text-ink-muted">
        {t('payPeriods.section.dayPay')}
      </h2>
      <ul className={clsx(cardClass, 'divide-y divide-line')}>
        {days.map((day) => {
          const status = attendanceStatus(day.attendanceStatus);
          const body = (
            <>
              <span className="w-24 shrink-0 text-sm">{formatWeekdayShort(day.localDate)}</span>
              <span className={clsx('min-w-0 flex-1 text-sm', TONE_CLASSES[status.tone].text)}>
                {status.label}
                {day.note ? <span className="text-ink-muted"> · {day.note}</span> : null}
              </span>
              <span className="flex shrink-0 flex-col items-end">
                <span className={clsx('tabular-nums', day.amount === 0 && 'text-ink-muted')}>{formatRupiah(day.amount)}</span>
                {day.custom ? <span className="text-xs text-primary">{t('payPeriods.day.adjusted')}</span> : null}
              </span>
            </>
          );
          return (
            <li key={day.localDate}>
              {editor ? (
                <button type="button" className={rowClass} onClick={() => setOpen(day)}>
                  {body}
                </button>
              ) : (
                <div className="flex min-h-14 items-center gap-3 px-4 py-3">{body}</div>
              )}
            </li>
          );
        })}
      </ul>
      {open ? <DaySheet periodId={periodId} employeeId={line.employeeId} day={open} latch={latch} onClose={() => setOpen(null)} /> : null}
    </section>
  );
}

function DaySheet({ periodId, employeeId, day, latch, onClose }: { periodId: string; employeeId: string; day: PayDay; latch: BusyLatch; onClose: () => void }) {
  const client = useQueryClient();
  const preset = dayPreset(day);
  const [mode, setMode] = useState<DayMode>(preset.mode);
  const [amountText, setAmountText] = useState(preset.amountText);
  const [note, setNote] = useState(preset.note);
  const request = dayRequest(day, mode, amountText, note);
  const submit = () => {
    if (request.kind === 'none') return;
    onClose();
    void latch.run(async () => {
      try {
        if (request.kind === 'clear') {
          await clearDayPay({ employeeId, localDate: day.localDate });
          toast.success(t('payPeriods.day.cleared'));
        } else {
          await setDayPay({ employeeId, localDate: day.localDate, amount: request.amount, note: request.note });
          toast.success(t('payPeriods.day.saved'));
        }
        void afterPeriodChange(client, periodId);
      } catch (error) {
        toast.error(failureText(error, t('payPeriods.day.failed')));
      }
    });
  };
  const custom = mode === 'custom';
  return (
    <FormDialog
      open
      onOpenChange={(next) => {
        if (!next) onClose();
      }}
      title={formatWeekdayShort(day.localDate)}
      description={attendanceStatus(day.attendanceStatus).label}
      submitLabel={t('payPeriods.day.save')}
      onSubmit={submit}
      sending={false}
      canSubmit={request.kind !== 'none' && !latch.busy}
    >
      <Field label={t('payPeriods.day.method')}>
        {(control) => (
          <SegmentedChoice
            id={control.id}
            aria-label={t('payPeriods.day.method')}
            value={mode}
            onValueChange={setMode}
            options={[
              { value: 'automatic', label: t('payPeriods.day.automatic') },
              { value: 'custom', label: t('payPeriods.day.adjusted') },
            ]}
          />
        )}
      </Field>
      <Field label={t('payPeriods.day.amount')}>
        {(control) =>
          custom ? (
            <RupiahInput {...control} value={amountText} onValueChange={setAmountText} placeholder={t('payPeriods.day.amountPlaceholder')} />
          ) : (
            <RupiahInput {...control} value={formatThousands(day.autoAmount)} readOnly aria-readonly placeholder={t('payPeriods.day.amountPlaceholder')} />
          )
        }
      </Field>
      {custom ? (
        <Field label={t('payPeriods.day.note')}>
          {(control) => <TextInput {...control} value={note} maxLength={200} placeholder={t('payPeriods.day.notePlaceholder')} onChange={(e) => setNote(e.currentTarget.value)} />}
        </Field>
      ) : null}
    </FormDialog>
  );
}
