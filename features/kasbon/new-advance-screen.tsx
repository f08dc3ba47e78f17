// /kasbon/new: a request for oneself, or (with create_for_employee) an
// advance recorded for an employee chosen from the assignee directory (active
// staff; nothing preselected). Sent, it opens the new advance.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import { Link, useNavigate } from '@tanstack/react-router';
import clsx from 'clsx';
import { useState } from 'react';
import { toast } from 'sonner';
import { useAssigneeDirectory } from '../../core/assignee-directory';
import { t } from '../../core/catalogue/translate';
import { Screen } from '../../core/frame/screen';
import { failureText } from '../../core/http';
import { LargeRupiahInput } from '../../core/inputs/large-rupiah-input';
import { formatRupiah } from '../../core/money';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { minReasonLength } from '../../core/ui/confirm-dialog';
import { Field } from '../../core/ui/field';
import { Select } from '../../core/ui/select';
import { buttonClass, inputBoxClass } from '../../core/ui/styles';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { afterRequest, outstandingQuery, requestAdvance } from './api';
import { advanceRequest, type AdvanceForm, type AdvanceTarget } from './form-rules';
import { canRecordForEmployees, canRequestForSelf } from './kasbon-rules';

const SELF = 'self';
const NONE = '';

function targetOf(value: string): AdvanceTarget {
  if (value === NONE) return { kind: 'none' };
  if (value === SELF) return { kind: 'self' };
  return { kind: 'employee', employeeId: value };
}

function targetEmployeeId(target: AdvanceTarget, ownId: string | undefined): string | undefined {
  if (target.kind === 'employee') return target.employeeId;
  return target.kind === 'self' ? ownId : undefined;
}

const problemText = {
  amount: () => t('kasbon.amountRule'),
  reason: () => t('kasbon.failed.request'),
  employee: () => t('kasbon.form.employeeMissing'),
  noEmployeeRecord: () => t('kasbon.form.noEmployeeRecord'),
} as const;

function NoRight() {
  return (
    <div className="flex flex-col items-start gap-3">
      <p>{t('kasbon.form.noRight')}</p>
      <Link to="/kasbon" className={buttonClass('outline', 'compact')}>
        {t('kasbon.form.back')}
      </Link>
    </div>
  );
}

function AdvanceRequestForm() {
  const me = useMe();
  const client = useQueryClient();
  const navigate = useNavigate();
  const latch = useBusyLatch();
  const recorder = canRecordForEmployees(me);
  const forSelf = canRequestForSelf(me);
  const directory = useAssigneeDirectory(recorder);
  const [form, setForm] = useState<AdvanceForm>({ amountText: '', reason: '', target: recorder ? { kind: 'none' } : { kind: 'self' } });
  const [choice, setChoice] = useState(NONE);
  const targetId = targetEmployeeId(form.target, me.employee?.id);
  const debt = useQuery({ ...outstandingQuery(targetId ?? ''), enabled: targetId !== undefined });
  const options = [
    { value: NONE, label: t('kasbon.form.pickEmployee'), disabled: true },
    ...(forSelf && me.employee ? [{ value: SELF, label: t('kasbon.form.self') }] : []),
    ...directory.employees.map((e) => ({ value: e.id, label: e.displayName })),
  ];
  const canSend = !latch.busy && form.reason.trim().length >= minReasonLength && (!recorder || form.target.kind !== 'none');

  const send = () =>
    void latch.run(async () => {
      const check = advanceRequest(form, me.employee != null);
      if (!check.ok) {
        toast.error(problemText[check.problem]());
        return;
      }
      try {
        const advance = await requestAdvance(check.body);
        toast.success(t('kasbon.done.request'));
        void afterRequest(client);
        void navigate({ to: '/kasbon/$advanceId', params: { advanceId: advance.id } });
      } catch (error) {
        toast.error(failureText(error, t('kasbon.failed.request')));
      }
    });

  return (
    <form
      noValidate
      className="flex max-w-xl flex-col gap-4"
      onSubmit={(event) => {
        event.preventDefault();
        if (canSend) send();
      }}
    >
      {recorder ? (
        <Field label={t('kasbon.form.employee')}>
          {(control) => (
            <Select
              {...control}
              options={options}
              value={choice}
              onValueChange={(value) => {
                setChoice(value);
                setForm({ ...form, target: targetOf(value) });
              }}
              disabled={latch.busy}
            />
          )}
        </Field>
      ) : null}
      <Field label={t('kasbon.form.amount')}>
        {(control) => (
          <LargeRupiahInput
            {...control}
            size="large"
            value={form.amountText}
            onValueChange={(amountText) => setForm({ ...form, amountText })}
            placeholder={t('kasbon.amountPlaceholder')}
            disabled={latch.busy}
          />
        )}
      </Field>
      <Field label={t('kasbon.form.reason')}>
        {(control) => (
          <textarea
            {...control}
            rows={3}
            value={form.reason}
            onChange={(event) => setForm({ ...form, reason: event.target.value })}
            placeholder={t('kasbon.form.reasonPlaceholder')}
            maxLength={500}
            disabled={latch.busy}
            className={clsx(inputBoxClass, 'h-auto min-h-20 py-2.5')}
          />
        )}
      </Field>
      {targetId !== undefined && debt.data !== undefined ? (
        <p className="flex justify-between gap-3 text-sm">
          <span className="text-ink-muted">{t('kasbon.form.currentDebt')}</span>
          <span className="font-semibold tabular-nums">{formatRupiah(debt.data)}</span>
        </p>
      ) : null}
      <Button type="submit" busy={latch.busy} disabled={!canSend}>
        {t('kasbon.form.send')}
      </Button>
    </form>
  );
}

export function NewAdvanceScreen() {
  const me = useMe();
  const allowed = canRequestForSelf(me) || canRecordForEmployees(me);
  return (
    <Screen title={canRecordForEmployees(me) ? t('kasbon.recordForEmployee') : t('kasbon.request')}>
      {allowed ? <AdvanceRequestForm /> : <NoRight />}
    </Screen>
  );
}
