// The fields of a transaction, shared by the new-transaction form and the
// "Ubah transaksi" dialog: payment type, amount with its hint, the read-only
// date (new ones only) and the note.
import clsx from 'clsx';
import { useId } from 'react';
import { t } from '../../core/catalogue/translate';
import { LargeRupiahInput } from '../../core/inputs/large-rupiah-input';
import { Field } from '../../core/ui/field';
import { SegmentedChoice } from '../../core/ui/segmented-choice';
import { inputBoxClass } from '../../core/ui/styles';
import { TextArea } from '../../core/ui/text-area';
import type { PaymentType } from './api';
import { amountInvalid } from './form-rules';

export interface TransactionFieldsValue {
  paymentType: PaymentType;
  amountText: string;
  note: string;
}

export interface TransactionFieldsProps {
  value: TransactionFieldsValue;
  onChange: (value: TransactionFieldsValue) => void;
  disabled: boolean;
  amountPlaceholder?: string;
  notePlaceholder?: string;
  /** The day the service will date the payment, shown read-only. */
  dateLabel?: string;
}

const paymentOptions = () =>
  [
    { value: 'cash', label: t('transactions.payment.cash') },
    { value: 'non_cash', label: t('transactions.payment.nonCash') },
    { value: 'deposit', label: t('transactions.payment.deposit') },
  ] as const;

export function TransactionFields({ value, onChange, disabled, amountPlaceholder, notePlaceholder, dateLabel }: TransactionFieldsProps) {
  const typeLabel = useId();
  const set = (change: Partial<TransactionFieldsValue>) => onChange({ ...value, ...change });
  return (
    <>
      <div className="flex flex-col gap-1.5">
        <span id={typeLabel} className="text-sm font-medium text-ink">
          {t('transactions.form.paymentType')}
        </span>
        <SegmentedChoice
          aria-labelledby={typeLabel}
          options={paymentOptions()}
          value={value.paymentType}
          onValueChange={(paymentType) => set({ paymentType })}
          disabled={disabled}
        />
      </div>
      <Field label={t('transactions.form.amount')} error={amountInvalid(value.amountText) ? t('transactions.form.amountRule') : null}>
        {(control) => (
          <LargeRupiahInput
            {...control}
            size="large"
            value={value.amountText}
            onValueChange={(amountText) => set({ amountText })}
            placeholder={amountPlaceholder ?? t('transactions.form.amountPlaceholder')}
            disabled={disabled}
          />
        )}
      </Field>
      {dateLabel !== undefined ? (
        <Field label={t('transactions.form.date')}>
          {(control) => <input {...control} readOnly value={dateLabel} className={clsx(inputBoxClass, 'bg-surface-muted')} />}
        </Field>
      ) : null}
      <Field label={t('transactions.form.note')}>
        {(control) => (
          <TextArea
            {...control}
            value={value.note}
            onChange={(event) => set({ note: event.target.value })}
            placeholder={notePlaceholder ?? t('transactions.form.notePlaceholder')}
            disabled={disabled}
          />
        )}
      </Field>
    </>
  );
}
