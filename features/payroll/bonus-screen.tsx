// /payroll/bonus: the attendance bonus rule and each employee's own amount.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import clsx from 'clsx';
import { useState } from 'react';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { Screen } from '../../core/frame/screen';
import { failureText } from '../../core/http';
import { NumericField } from '../../core/inputs/numeric-field';
import { RupiahInput } from '../../core/inputs/rupiah-input';
import { Button } from '../../core/ui/button';
import { ErrorState } from '../../core/ui/error-state';
import { Field } from '../../core/ui/field';
import { PageSkeleton } from '../../core/ui/skeleton';
import { cardClass } from '../../core/ui/styles';
import { Switch } from '../../core/ui/switch';
import { ToggleChip } from '../../core/ui/toggle-chip';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { statusLabel } from '../attendance/evaluation';
import { afterBonusChange, BONUS_STATUSES, bonusQuery, saveBonusRule, saveEmployeeBonus, type BonusRule, type EmployeeBonus } from './api';
import { checkRule, employeeAmountText, readEmployeeAmount, ruleForm, toggleStatus, type RuleForm, type StatusLists } from './pay-rules';

function StatusChoice({ form, list, onChange, disabled }: { form: RuleForm; list: keyof StatusLists; onChange: (form: RuleForm) => void; disabled: boolean }) {
  const label = list === 'presentStatuses' ? t('payrollBonus.presentStatuses') : t('payrollBonus.absentStatuses');
  return (
    <fieldset className="flex flex-col gap-2">
      <legend className="mb-2 text-sm font-medium">{label}</legend>
      <div className="flex flex-wrap gap-2">
        {BONUS_STATUSES.map((status) => (
          <ToggleChip
            key={status}
            pressed={form[list].includes(status)}
            onPressedChange={() => onChange({ ...form, ...toggleStatus(form, list, status) })}
            disabled={disabled}
          >
            {statusLabel(status)}
          </ToggleChip>
        ))}
      </div>
    </fieldset>
  );
}

function RuleCard({ rule }: { rule: BonusRule }) {
  const client = useQueryClient();
  const latch = useBusyLatch();
  const [form, setForm] = useState<RuleForm>(() => ruleForm(rule));
  // Refilled whenever the loaded rule changes.
  const [shown, setShown] = useState(rule);
  if (shown !== rule) {
    setShown(rule);
    setForm(ruleForm(rule));
  }
  const save = () =>
    void latch.run(async () => {
      const check = checkRule(form);
      if (!check.ok) {
        toast.error(check.message);
        return;
      }
      try {
        await saveBonusRule(check.rule);
        toast.success(t('payrollBonus.ruleSaved'));
        void afterBonusChange(client);
      } catch (error) {
        toast.error(failureText(error, t('payrollBonus.saveFailed')));
      }
    });
  return (
    <section className={clsx(cardClass, 'flex flex-col gap-5 p-5')}>
      <Switch checked={form.enabled} onCheckedChange={(enabled) => setForm({ ...form, enabled })} label={t('payrollBonus.enabled')} disabled={latch.busy} />
      <Field label={t('payrollBonus.amount')}>
        {(control) => (
          <RupiahInput {...control} value={form.amountText} onValueChange={(amountText) => setForm({ ...form, amountText })} placeholder={t('payrollBonus.amountPlaceholder')} disabled={latch.busy} />
        )}
      </Field>
      <div className="flex flex-col gap-1.5">
        <div className="grid grid-cols-2 gap-3">
          <Field label={t('payrollBonus.minPresentDays')}>
            {(control) => <NumericField {...control} value={form.minText} onChange={(event) => setForm({ ...form, minText: event.target.value })} maxLength={3} disabled={latch.busy} />}
          </Field>
          <Field label={t('payrollBonus.absentLimit')}>
            {(control) => <NumericField {...control} value={form.limitText} onChange={(event) => setForm({ ...form, limitText: event.target.value })} maxLength={3} disabled={latch.busy} />}
          </Field>
        </div>
        <p className="text-sm text-ink-muted">{t('payrollBonus.daysCaption')}</p>
      </div>
      <StatusChoice form={form} list="presentStatuses" onChange={setForm} disabled={latch.busy} />
      <StatusChoice form={form} list="absentStatuses" onChange={setForm} disabled={latch.busy} />
      {form.absentStatuses.includes('absent') ? <p className="text-sm text-ink-muted">{t('payrollBonus.missingDaysNote')}</p> : null}
      <Button className="self-start" disabled={latch.busy} onClick={save}>
        {latch.busy ? t('payrollBonus.saving') : t('payrollBonus.saveRule')}
      </Button>
    </section>
  );
}

function EmployeeRow({ entry }: { entry: EmployeeBonus }) {
  const client = useQueryClient();
  const latch = useBusyLatch();
  const stored = employeeAmountText(entry.amount);
  const [text, setText] = useState(stored);
  // When the stored amount changes, the field takes it.
  const [shown, setShown] = useState(stored);
  if (shown !== stored) {
    setShown(stored);
    setText(stored);
  }
  const save = () =>
    void latch.run(async () => {
      const read = readEmployeeAmount(text);
      if (!read.ok) {
        toast.error(t('payrollBonus.invalid'));
        return;
      }
      try {
        await saveEmployeeBonus(entry.employeeId, read.amount);
        toast.success(t('payrollBonus.employeeSaved'));
        void afterBonusChange(client);
      } catch (error) {
        toast.error(failureText(error, t('payrollBonus.saveFailed')));
      }
    });
  return (
    <li className="flex items-end gap-3 px-4 py-3">
      <Field label={entry.displayName} className="min-w-0 flex-1">
        {(control) => <RupiahInput {...control} value={text} onValueChange={setText} placeholder={t('payrollBonus.followRule')} disabled={latch.busy} />}
      </Field>
      <Button variant="outline" disabled={latch.busy || text === stored} onClick={save}>
        {t('payrollBonus.save')}
      </Button>
    </li>
  );
}

export function BonusScreen() {
  const query = useQuery(bonusQuery);
  return (
    <Screen title={t('payrollBonus.title')}>
      {query.isPending ? (
        <PageSkeleton />
      ) : query.isError ? (
        <ErrorState message={t('payrollBonus.loadFailed')} onRetry={() => void query.refetch()} />
      ) : (
        <div className="flex max-w-2xl flex-col gap-5">
          <p className="text-ink-muted">{t('payrollBonus.description')}</p>
          <RuleCard rule={query.data.rule} />
          <section aria-labelledby="bonus-employees" className={clsx(cardClass, 'flex flex-col')}>
            <div className="flex flex-col gap-1 px-4 pt-4">
              <h2 id="bonus-employees" className="font-semibold">
                {t('payrollBonus.perEmployee')}
              </h2>
              <p className="text-sm text-ink-muted">{t('payrollBonus.perEmployeeHint')}</p>
            </div>
            {query.data.employees.length === 0 ? (
              <p className="px-4 py-6 text-ink-muted">{t('payrollBonus.noEmployees')}</p>
            ) : (
              <ul className="divide-y divide-line">
                {query.data.employees.map((entry) => (
                  <EmployeeRow key={entry.employeeId} entry={entry} />
                ))}
              </ul>
            )}
          </section>
        </div>
      )}
    </Screen>
  );
}
