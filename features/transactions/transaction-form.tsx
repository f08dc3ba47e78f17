// The new-transaction form: on its own screen it opens the new transaction
// when saved; embedded (the desk's card, the rail's right pane) it empties
// itself and stays.
import { useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { formatDateLong, todayInZone } from '../../core/datetime';
import { failureText } from '../../core/http';
import { organizationZone } from '../../core/me';
import { latestCachedToday } from '../../core/service-today';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { afterRecord, recordTransaction, type Transaction } from './api';
import { readAmount } from './form-rules';
import { TransactionFields, type TransactionFieldsValue } from './transaction-fields';

const emptyForm: TransactionFieldsValue = { paymentType: 'cash', amountText: '', note: '' };

export interface TransactionFormProps {
  /** Called after a save; the embedded forms have already emptied themselves. */
  onSaved?: (transaction: Transaction) => void;
}

export function TransactionForm({ onSaved }: TransactionFormProps) {
  const me = useMe();
  const client = useQueryClient();
  const latch = useBusyLatch();
  const [form, setForm] = useState(emptyForm);
  const amount = readAmount(form.amountText);
  const today = latestCachedToday(client) ?? todayInZone(organizationZone(me));

  const save = () =>
    void latch.run(async () => {
      if (amount === undefined) {
        toast.error(t('transactions.form.amountRule'));
        return;
      }
      if (!me.employee) {
        toast.error(t('transactions.form.noEmployee'));
        return;
      }
      const note = form.note.trim();
      try {
        const saved = await recordTransaction({ paymentType: form.paymentType, amount, ...(note ? { note } : {}) });
        toast.success(t('transactions.form.recorded'));
        setForm(emptyForm);
        void afterRecord(client);
        onSaved?.(saved);
      } catch (error) {
        toast.error(failureText(error, t('transactions.form.recordFailed')));
      }
    });

  return (
    <form
      noValidate
      className="flex flex-col gap-4"
      onSubmit={(event) => {
        event.preventDefault();
        save();
      }}
    >
      <TransactionFields value={form} onChange={setForm} disabled={latch.busy} dateLabel={formatDateLong(today)} />
      <Button type="submit" busy={latch.busy} disabled={amount === undefined}>
        {t('transactions.form.save')}
      </Button>
    </form>
  );
}
