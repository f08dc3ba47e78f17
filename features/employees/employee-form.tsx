// The employee form, in create mode (the "Tambah karyawan" dialog) and in
// edit mode (the "Ubah karyawan" dialog of the detail). It edits the working
// copy its owner holds; the rules module reads that copy.
import { X } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { RupiahInput } from '../../core/inputs/rupiah-input';
import { PercentInput } from '../../core/inputs/percent-input';
import { Button } from '../../core/ui/button';
import { Field } from '../../core/ui/field';
import { Select } from '../../core/ui/select';
import { focusRing, iconButtonClass } from '../../core/ui/styles';
import { Switch } from '../../core/ui/switch';
import { TextArea } from '../../core/ui/text-area';
import { TextInput } from '../../core/ui/text-input';
import type { BranchChoice, PayType, RoleChoice } from './api';
import { MAX_JOB_RATES, roleOptions, withEffectiveFrom, withHiredOn, type EmployeeForm } from './employee-form-rules';

export interface EmployeeFormFieldsProps {
  mode: 'create' | 'edit';
  form: EmployeeForm;
  onChange: (form: EmployeeForm) => void;
  roles: readonly RoleChoice[];
  branches: readonly BranchChoice[];
  /** The employee's role when editing: offered even when it may not be given. */
  currentRoleId?: string;
  /** A scheme waits to start (edit mode): "Berlaku" explains what a change does. */
  waitingScheme?: boolean;
  disabled: boolean;
}

const payTypes: PayType[] = ['fixed', 'percentage', 'hybrid'];

export function EmployeeFormFields({ mode, form, onChange, roles, branches, currentRoleId, waitingScheme, disabled }: EmployeeFormFieldsProps) {
  const set = (changes: Partial<EmployeeForm>) => onChange({ ...form, ...changes });
  const offeredRoles = roleOptions(roles, mode === 'edit' ? currentRoleId : undefined);
  const withEmpty = <T extends { value: string; label: string }>(options: T[], value: string) =>
    value === '' ? [{ value: '', label: '' }, ...options] : options;

  return (
    <fieldset disabled={disabled} className="flex flex-col gap-4">
      <Field label={t('employees.form.name')}>
        {(control) => (
          <TextInput
            {...control}
            value={form.displayName}
            onChange={(event) => set({ displayName: event.target.value })}
            placeholder={t('employees.form.namePlaceholder')}
            autoComplete="off"
          />
        )}
      </Field>
      <div className="grid grid-cols-2 gap-3">
        <Field label={t('employees.form.phone')}>
          {(control) => (
            <TextInput
              {...control}
              type="tel"
              inputMode="tel"
              value={form.phone}
              onChange={(event) => set({ phone: event.target.value })}
              placeholder={t('employees.form.phonePlaceholder')}
              autoComplete="off"
            />
          )}
        </Field>
        <Field label={t('employees.form.code')}>
          {(control) => (
            <TextInput
              {...control}
              value={form.employeeCode}
              onChange={(event) => set({ employeeCode: event.target.value })}
              placeholder={t('employees.form.codePlaceholder')}
              autoComplete="off"
            />
          )}
        </Field>
      </div>
      {mode === 'edit' && (
        <Field label={t('employees.form.email')}>
          {(control) => (
            <TextInput
              {...control}
              type="email"
              inputMode="email"
              value={form.email}
              onChange={(event) => set({ email: event.target.value })}
              placeholder={t('auth.emailPlaceholder')}
              autoComplete="off"
            />
          )}
        </Field>
      )}
      {(branches.length > 0 || offeredRoles.length > 0) && (
        <div className="grid grid-cols-2 gap-3">
          {branches.length > 0 && (
            <Field label={t('employees.form.branch')}>
              {(control) => (
                <Select
                  {...control}
                  options={withEmpty(
                    branches.map((branch) => ({ value: branch.id, label: branch.name })),
                    form.branchId,
                  )}
                  value={form.branchId}
                  onValueChange={(branchId) => set({ branchId })}
                />
              )}
            </Field>
          )}
          {offeredRoles.length > 0 && (
            <Field label={t('employees.form.role')}>
              {(control) => (
                <Select
                  {...control}
                  options={withEmpty(
                    offeredRoles.map((role) => ({ value: role.id, label: role.name })),
                    form.roleId,
                  )}
                  value={form.roleId}
                  onValueChange={(roleId) => set({ roleId })}
                />
              )}
            </Field>
          )}
        </div>
      )}
      <Field label={t('employees.form.hiredOn')}>
        {(control) => (
          <TextInput {...control} type="date" value={form.hiredOn} onChange={(event) => onChange(withHiredOn(form, event.target.value))} />
        )}
      </Field>
      <Switch
        label={t('employees.form.attendanceRequired')}
        description={t('employees.form.attendanceHint')}
        checked={form.attendanceRequired}
        onCheckedChange={(attendanceRequired) => set({ attendanceRequired })}
        disabled={disabled}
      />
      <Field label={t('employees.form.meal')} hint={t('employees.form.mealHint')}>
        {(control) => <RupiahInput {...control} value={form.meal} onValueChange={(meal) => set({ meal })} />}
      </Field>
      {mode === 'edit' && (
        <Field label={t('employees.form.notes')}>
          {(control) => (
            <TextArea {...control} value={form.notes} onChange={(event) => set({ notes: event.target.value })} />
          )}
        </Field>
      )}

      <hr className="border-line" />
      <h3 className="text-base font-semibold">{t('employees.form.compensation')}</h3>
      <div role="radiogroup" aria-label={t('employees.form.type')} className="flex flex-wrap gap-2">
        {payTypes.map((type) => (
          <label
            key={type}
            className={`inline-flex h-9 cursor-pointer items-center gap-2 rounded-full border px-3 text-sm font-medium has-checked:border-primary/30 has-checked:bg-primary-soft has-checked:text-primary border-control-line has-focus-visible:ring-2 has-focus-visible:ring-focus`}
          >
            <input
              type="radio"
              name="pay-type"
              className="sr-only"
              checked={form.payType === type}
              onChange={() => set({ payType: type })}
            />
            {t(`employees.payType.${type}`)}
          </label>
        ))}
      </div>
      <div className="grid grid-cols-2 gap-3">
        {form.payType !== 'percentage' && (
          <Field label={t('employees.form.wage')}>
            {(control) => (
              <RupiahInput {...control} value={form.wage} onValueChange={(wage) => set({ wage })} placeholder={t('employees.form.wagePlaceholder')} />
            )}
          </Field>
        )}
        {form.payType !== 'fixed' && (
          <Field label={t('employees.form.share')}>
            {(control) => <PercentInput {...control} value={form.share} onChange={(event) => set({ share: event.target.value })} />}
          </Field>
        )}
      </div>
      {form.payType !== 'fixed' && (
        <JobRateRows form={form} set={set} />
      )}
      <Field label={t('employees.form.effectiveFrom')} hint={waitingScheme ? t('employees.form.waitingHint') : undefined}>
        {(control) => (
          <TextInput
            {...control}
            type="date"
            value={form.effectiveFrom}
            onChange={(event) => onChange(withEffectiveFrom(form, event.target.value))}
          />
        )}
      </Field>
    </fieldset>
  );
}

function JobRateRows({ form, set }: { form: EmployeeForm; set: (changes: Partial<EmployeeForm>) => void }) {
  const setRow = (index: number, changes: Partial<EmployeeForm['jobRates'][number]>) =>
    set({ jobRates: form.jobRates.map((row, at) => (at === index ? { ...row, ...changes } : row)) });
  return (
    <div role="group" aria-label={t('employees.form.rates')} className="flex flex-col gap-2">
      <p className="text-sm font-medium">{t('employees.form.rates')}</p>
      {form.jobRates.map((row, index) => (
        <div key={index} className="grid grid-cols-[minmax(0,1fr)_8rem_auto] items-end gap-2">
          <Field label={t('employees.form.rateName')}>
            {(control) => (
              <TextInput
                {...control}
                value={row.name}
                maxLength={60}
                onChange={(event) => setRow(index, { name: event.target.value })}
                placeholder={t('employees.form.ratePlaceholder')}
                autoComplete="off"
              />
            )}
          </Field>
          <Field label={t('employees.form.share')}>
            {(control) => <PercentInput {...control} value={row.percent} onChange={(event) => setRow(index, { percent: event.target.value })} />}
          </Field>
          <button
            type="button"
            className={`${iconButtonClass} mb-0.5`}
            aria-label={t('employees.form.removeRate', { name: row.name.trim() })}
            onClick={() => set({ jobRates: form.jobRates.filter((_, at) => at !== index) })}
          >
            <X aria-hidden className="size-4" />
          </button>
        </div>
      ))}
      {form.jobRates.length < MAX_JOB_RATES && (
        <Button
          variant="text"
          size="compact"
          className={`self-start ${focusRing}`}
          onClick={() => set({ jobRates: [...form.jobRates, { name: '', percent: '' }] })}
        >
          {t('employees.form.addRate')}
        </Button>
      )}
    </div>
  );
}
