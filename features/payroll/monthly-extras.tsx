// "Bonus bulan ini": the transaction bonus and the attendance bonus of one
// line set by hand for this month, each in its own sheet.
import { useQueryClient } from '@tanstack/react-query';
import clsx from 'clsx';
import { useState } from 'react';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { failureText } from '../../core/http';
import { useLayout } from '../../core/layout';
import { RupiahInput } from '../../core/inputs/rupiah-input';
import { formatRupiah, formatThousands } from '../../core/money';
import { Button } from '../../core/ui/button';
import { Field } from '../../core/ui/field';
import { SheetOrDialog } from '../../core/ui/sheet-or-dialog';
import { cardClass, rowClass } from '../../core/ui/styles';
import { TextInput } from '../../core/ui/text-input';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { extraAmount } from './day-pay-rules';
import { afterPeriodChange, removeMonthlyExtra, setMonthlyExtra, type MonthlyExtra, type PayrollLine } from './period-api';

type ExtraKey = 'transaction' | 'bonus';

interface Extra {
  key: ExtraKey;
  kind: MonthlyExtra;
  amount: number;
  note: string | null;
  set: boolean;
}

function extrasOf(line: PayrollLine): Extra[] {
  return [
    { key: 'transaction', kind: 'transaction-bonus', amount: line.transactionBonus, note: line.transactionBonusNote, set: line.transactionBonus > 0 },
    { key: 'bonus', kind: 'bonus', amount: line.bonus, note: line.bonusNote, set: line.bonusSource === 'override' },
  ];
}

export function MonthlyExtras({ periodId, line }: { periodId: string; line: PayrollLine }) {
  const [open, setOpen] = useState<ExtraKey | null>(null);
  const extras = extrasOf(line);
  const current = extras.find((e) => e.key === open);
  return (
    <section className="flex flex-col gap-2" aria-labelledby="payroll-extras">
      <h2 id="payroll-extras" className="text-sm font-semibold text-ink-muted">
        {t('payPeriods.section.extras')}
      </h2>
      <ul className={clsx(cardClass, 'divide-y divide-line')}>
        {extras.map((extra) => (
          <li key={extra.key}>
            <button type="button" className={rowClass} onClick={() => setOpen(extra.key)}>
              <span className="min-w-0 flex-1">{t(`payPeriods.extra.${extra.key}.row`)}</span>
              {extra.set ? <span className="tabular-nums">{formatRupiah(extra.amount)}</span> : null}
            </button>
          </li>
        ))}
      </ul>
      {current ? <ExtraSheet periodId={periodId} line={line} extra={current} onClose={() => setOpen(null)} /> : null}
    </section>
  );
}

function ExtraSheet({ periodId, line, extra, onClose }: { periodId: string; line: PayrollLine; extra: Extra; onClose: () => void }) {
  const client = useQueryClient();
  const { wide } = useLayout();
  const latch = useBusyLatch();
  const [amountText, setAmountText] = useState(extra.amount > 0 ? formatThousands(extra.amount) : '');
  const [note, setNote] = useState(extra.note ?? '');
  const texts = (name: 'amount' | 'save' | 'remove' | 'saved' | 'failed') => t(`payPeriods.extra.${extra.key}.${name}`);
  const send = (action: () => Promise<void>) =>
    void latch.run(async () => {
      try {
        await action();
        toast.success(texts('saved'));
        onClose();
        void afterPeriodChange(client, periodId);
      } catch (error) {
        toast.error(failureText(error, texts('failed')));
      }
    });
  const save = () => {
    const amount = extraAmount(amountText);
    if (amount === undefined) {
      toast.error(t('payPeriods.extra.invalid'));
      return;
    }
    send(() => setMonthlyExtra(periodId, extra.kind, line.employeeId, amount, note.trim() || null));
  };
  return (
    <SheetOrDialog
      open
      onOpenChange={(next) => {
        if (!next) onClose();
      }}
      title={t(`payPeriods.extra.${extra.key}.row`)}
      description={line.employeeDisplayName}
      showDescription
      variant={wide ? 'dialog' : 'sheet'}
      locked={latch.busy}
    >
      <form
        noValidate
        className="flex flex-col gap-4 px-1"
        onSubmit={(event) => {
          event.preventDefault();
          if (!latch.busy) save();
        }}
      >
        <Field label={texts('amount')}>{(control) => <RupiahInput {...control} value={amountText} onValueChange={setAmountText} placeholder="0" />}</Field>
        <Field label={t('payPeriods.extra.note')}>
          {(control) => <TextInput {...control} value={note} maxLength={200} onChange={(e) => setNote(e.currentTarget.value)} />}
        </Field>
        <div className="flex flex-col gap-2">
          <Button type="submit" busy={latch.busy}>
            {texts('save')}
          </Button>
          {extra.set ? (
            <Button variant="dangerText" disabled={latch.busy} onClick={() => send(() => removeMonthlyExtra(periodId, extra.kind, line.employeeId))}>
              {texts('remove')}
            </Button>
          ) : null}
          <Button variant="outline" disabled={latch.busy} onClick={onClose}>
            {t('payPeriods.extra.cancel')}
          </Button>
        </div>
      </form>
    </SheetOrDialog>
  );
}
