// The branch's own fields on its page: name, zone and the location pin.
import { TriangleAlert } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { numericInputAttributes } from '../../core/inputs/numeric-field';
import { TONE_CLASSES } from '../../core/tones';
import { Field } from '../../core/ui/field';
import { Select } from '../../core/ui/select';
import { TextInput } from '../../core/ui/text-input';
import { isPinEmpty, type BranchForm } from './branch-form-rules';
import { timezoneOptions } from './zones';

export interface BranchFieldsProps {
  form: BranchForm;
  onChange: (patch: Partial<BranchForm>) => void;
  editable: boolean;
}

const decimalInput = { ...numericInputAttributes, inputMode: 'decimal' } as const;

export function BranchFields({ form, onChange, editable }: BranchFieldsProps) {
  const text = (key: keyof BranchForm) => ({
    value: form[key],
    onChange: (event: { target: { value: string } }) => onChange({ [key]: event.target.value }),
    disabled: !editable,
  });
  return (
    <>
      <div className="grid gap-4 sm:grid-cols-2">
        <Field label={t('branches.nameLabel')}>{(control) => <TextInput {...control} {...text('name')} autoComplete="off" />}</Field>
        <Field label={t('branches.timezoneLabel')}>
          {(control) => (
            <Select {...control} options={timezoneOptions()} value={form.timezone} onValueChange={(timezone) => onChange({ timezone })} disabled={!editable} />
          )}
        </Field>
      </div>
      <section aria-labelledby="branch-location" className="flex flex-col gap-3">
        <h2 id="branch-location" className="text-base font-semibold text-ink">
          {t('branches.location')}
        </h2>
        {isPinEmpty(form) && (
          <p className={`flex items-start gap-2 rounded-xl px-3 py-2.5 text-sm ${TONE_CLASSES.warning.pill}`}>
            <TriangleAlert aria-hidden className="mt-0.5 size-4 shrink-0" />
            {t('branches.pinEmptyWarning')}
          </p>
        )}
        <div className="grid grid-cols-2 gap-3">
          <Field label={t('branches.latitude')}>{(control) => <TextInput {...control} {...decimalInput} {...text('latitude')} />}</Field>
          <Field label={t('branches.longitude')}>{(control) => <TextInput {...control} {...decimalInput} {...text('longitude')} />}</Field>
          <Field label={t('branches.radiusLabel')}>
            {(control) => <TextInput {...control} {...numericInputAttributes} aria-label={t('branches.radiusName')} {...text('geofenceRadiusM')} />}
          </Field>
          <Field label={t('branches.accuracyLabel')}>
            {(control) => <TextInput {...control} {...numericInputAttributes} aria-label={t('branches.accuracyName')} {...text('maxGpsAccuracyM')} />}
          </Field>
        </div>
      </section>
    </>
  );
}
