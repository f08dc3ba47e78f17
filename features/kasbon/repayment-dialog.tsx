// "Catat pelunasan" and "Pelunasan kasbon {name}": an amount of whole Rupiah
// (at least 1) and an optional note. The service holds the amount to the
// balance. A refused payment keeps the dialog open with its fields; a
// recorded one clears them and closes.
import clsx from 'clsx';
import { useState } from 'react';
import { t } from '../../core/catalogue/translate';
import { RupiahInput } from '../../core/inputs/rupiah-input';
import { Field } from '../../core/ui/field';
import { FormDialog } from '../../core/ui/form-dialog';
import { inputBoxClass } from '../../core/ui/styles';
import type { Repayment } from './api';
import { repaymentRequest } from './form-rules';

export interface RepaymentDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: string;
  description: string;
  sending: boolean;
  /** Answers true when the payment was recorded. */
  onSave: (body: Repayment) => Promise<boolean>;
}

export function RepaymentDialog({ open, onOpenChange, title, description, sending, onSave }: RepaymentDialogProps) {
  const [amountText, setAmountText] = useState('');
  const [note, setNote] = useState('');
  const request = repaymentRequest(amountText, note);
  const save = async () => {
    if (!request) return;
    if (await onSave(request)) {
      setAmountText('');
      setNote('');
      onOpenChange(false);
    }
  };
  return (
    <FormDialog
      open={open}
      onOpenChange={onOpenChange}
      title={title}
      description={description}
      submitLabel={t('kasbon.repay.save')}
      onSubmit={() => void save()}
      sending={sending}
      canSubmit={request !== null}
    >
      <Field label={t('kasbon.repay.amount')}>
        {(control) => (
          <RupiahInput {...control} value={amountText} onValueChange={setAmountText} placeholder={t('kasbon.amountPlaceholder')} disabled={sending} />
        )}
      </Field>
      <Field label={t('kasbon.repay.note')}>
        {(control) => (
          <input {...control} value={note} onChange={(event) => setNote(event.target.value)} maxLength={200} disabled={sending} className={clsx(inputBoxClass)} />
        )}
      </Field>
    </FormDialog>
  );
}
