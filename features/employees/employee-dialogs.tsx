// The employee detail's actions: "Ubah karyawan", deactivating and
// re-enabling, and giving or deleting the sign-in account.
import { useQueryClient } from '@tanstack/react-query';
import { useRouter } from '@tanstack/react-router';
import { Eye, EyeOff } from 'lucide-react';
import { useState } from 'react';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { failureText } from '../../core/http';
import { Button } from '../../core/ui/button';
import { ConfirmDialog } from '../../core/ui/confirm-dialog';
import { Field } from '../../core/ui/field';
import { FormDialog } from '../../core/ui/form-dialog';
import { iconButtonClass } from '../../core/ui/styles';
import { TextInput } from '../../core/ui/text-input';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import {
  afterAccountCreate,
  afterAccountDelete,
  afterEmployeeStatusChange,
  afterEmployeeUpdate,
  createSignInAccount,
  deleteSignInAccount,
  setEmployeeActive,
  updateEmployee,
  type Employee,
  type EmployeeDetail,
} from './api';
import { EmployeeFormFields } from './employee-form';
import { editBody, formFromEmployee, hasWaitingScheme, type EmployeeForm } from './employee-form-rules';
import { EmployeePhoto } from './employee-photo';
import { accountEmailOk } from './account-rules';

export function EditEmployeeDialog({ detail, open, onOpenChange }: { detail: EmployeeDetail & { employee: Employee }; open: boolean; onOpenChange: (open: boolean) => void }) {
  const client = useQueryClient();
  const router = useRouter();
  const latch = useBusyLatch();
  const [form, setForm] = useState<EmployeeForm | null>(null);
  const shown = form ?? formFromEmployee(detail.employee, detail.today);
  const close = (next: boolean) => {
    if (!next) setForm(null);
    onOpenChange(next);
  };
  const submit = () =>
    latch.run(async () => {
      const body = editBody(shown, detail.employee, detail.roles, detail.branches);
      if (!body.ok) {
        toast.error(body.message);
        return;
      }
      let saved: Employee;
      try {
        saved = await updateEmployee(detail.employee.id, body.value);
      } catch (error) {
        toast.error(failureText(error, t('employees.saveFailed')));
        return;
      }
      toast.success(t('employees.saved'));
      close(false);
      await afterEmployeeUpdate(client, router, saved);
    });
  return (
    <FormDialog
      open={open}
      onOpenChange={close}
      title={t('employees.detail.editTitle')}
      submitLabel={t('employees.save')}
      onSubmit={() => void submit()}
      sending={latch.busy}
      canSubmit={shown.displayName.trim().length >= 2}
    >
      <EmployeeFormFields
        mode="edit"
        form={shown}
        onChange={setForm}
        roles={detail.roles}
        branches={detail.branches}
        {...(detail.employee.role ? { currentRoleId: detail.employee.role.id } : {})}
        waitingScheme={hasWaitingScheme(detail.compensationHistory, detail.today)}
        disabled={latch.busy}
      />
    </FormDialog>
  );
}

export function StatusButton({ employee, full = false }: { employee: Employee; full?: boolean }) {
  const client = useQueryClient();
  const router = useRouter();
  const latch = useBusyLatch();
  const [confirming, setConfirming] = useState(false);
  const change = (active: boolean) =>
    latch.run(async () => {
      try {
        await setEmployeeActive(employee.id, active);
      } catch (error) {
        toast.error(failureText(error, t(active ? 'employees.status.enableFailed' : 'employees.status.disableFailed')));
        return;
      }
      setConfirming(false);
      toast.success(t(active ? 'employees.status.enabled' : 'employees.status.disabled'));
      await afterEmployeeStatusChange(client, router, employee.id);
    });
  const width = full ? 'w-full' : '';
  if (employee.status !== 'active') {
    return (
      <Button variant="outline" className={width} busy={latch.busy} onClick={() => void change(true)}>
        {t('employees.status.enable')}
      </Button>
    );
  }
  return (
    <>
      <Button variant="outline" className={`${width} text-danger`} disabled={latch.busy} onClick={() => setConfirming(true)}>
        {t('employees.status.disable')}
      </Button>
      <ConfirmDialog
        open={confirming}
        onOpenChange={setConfirming}
        title={t('employees.status.disableTitle')}
        text={t('employees.status.disableText')}
        confirmLabel={t('employees.status.disable')}
        onConfirm={() => void change(false)}
        sending={latch.busy}
        destructive
      />
    </>
  );
}

export function CreateAccountDialog({ employee, open, onOpenChange }: { employee: Employee; open: boolean; onOpenChange: (open: boolean) => void }) {
  const client = useQueryClient();
  const latch = useBusyLatch();
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [repeat, setRepeat] = useState('');
  const [visible, setVisible] = useState(false);
  const fixedEmail = employee.email ?? null;
  const address = (fixedEmail ?? email).trim();
  const clear = () => {
    setEmail('');
    setPassword('');
    setRepeat('');
    setVisible(false);
  };
  const close = (next: boolean) => {
    if (!next) clear();
    onOpenChange(next);
  };
  const ready = password.length >= 8 && password === repeat && accountEmailOk(address);
  const submit = () =>
    latch.run(async () => {
      if (password !== repeat) {
        toast.error(t('employees.login.mismatch'));
        return;
      }
      try {
        await createSignInAccount(employee.id, address ? { password, email: address } : { password });
      } catch (error) {
        toast.error(failureText(error, t('employees.login.createFailed')));
        return;
      }
      close(false);
      toast.success(t('employees.login.created'));
      await afterAccountCreate(client, employee.id);
    });
  const toggle = (
    <button type="button" className={iconButtonClass} aria-label={t('employees.login.show')} aria-pressed={visible} onClick={() => setVisible(!visible)}>
      {visible ? <EyeOff aria-hidden className="size-4" /> : <Eye aria-hidden className="size-4" />}
    </button>
  );
  return (
    <FormDialog
      open={open}
      onOpenChange={close}
      title={t('employees.login.create')}
      submitLabel={t('employees.login.create')}
      onSubmit={() => void submit()}
      sending={latch.busy}
      canSubmit={ready}
    >
      <div className="flex items-center gap-3">
        <EmployeePhoto id={employee.id} avatarVersion={employee.avatarVersion} name={employee.displayName} size="md" />
        <div className="min-w-0">
          <p className="truncate font-semibold">{employee.displayName}</p>
          <p className="truncate text-[13px] text-ink-muted">{employee.role?.name ?? t('common.emptyValue')}</p>
        </div>
      </div>
      <Field label={t('employees.form.email')}>
        {(control) => (
          <TextInput
            {...control}
            type="email"
            inputMode="email"
            value={fixedEmail ?? email}
            readOnly={fixedEmail !== null}
            onChange={(event) => setEmail(event.target.value)}
            placeholder={t('auth.emailPlaceholder')}
            autoComplete="off"
            disabled={latch.busy}
          />
        )}
      </Field>
      <Field label={t('employees.login.password')} aside={toggle}>
        {(control) => (
          <TextInput
            {...control}
            type={visible ? 'text' : 'password'}
            value={password}
            onChange={(event) => setPassword(event.target.value)}
            autoComplete="new-password"
            disabled={latch.busy}
          />
        )}
      </Field>
      <Field label={t('employees.login.repeat')}>
        {(control) => (
          <TextInput
            {...control}
            type={visible ? 'text' : 'password'}
            value={repeat}
            onChange={(event) => setRepeat(event.target.value)}
            autoComplete="new-password"
            disabled={latch.busy}
          />
        )}
      </Field>
    </FormDialog>
  );
}

export function DeleteAccountDialog({ employee, open, onOpenChange }: { employee: Employee; open: boolean; onOpenChange: (open: boolean) => void }) {
  const client = useQueryClient();
  const latch = useBusyLatch();
  const confirm = () =>
    latch.run(async () => {
      try {
        await deleteSignInAccount(employee.id);
      } catch (error) {
        toast.error(failureText(error, t('employees.login.deleteFailed')));
        return;
      }
      onOpenChange(false);
      toast.success(t('employees.login.deleted'));
      await afterAccountDelete(client, employee.id);
    });
  return (
    <ConfirmDialog
      open={open}
      onOpenChange={onOpenChange}
      title={t('employees.login.deleteTitle')}
      text={t('employees.login.deleteText')}
      confirmLabel={t('employees.login.deleteDesk')}
      onConfirm={() => void confirm()}
      sending={latch.busy}
      destructive
      guard={{ kind: 'typedWord', word: 'HAPUS', label: t('employees.login.deleteWordLabel') }}
    />
  );
}
