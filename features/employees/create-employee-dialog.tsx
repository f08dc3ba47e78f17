// "Tambah karyawan": the employee form in create mode. Offered to other
// screens as a controlled dialog; after saving it opens the new employee.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import { useNavigate } from '@tanstack/react-router';
import { useState } from 'react';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { todayInZone } from '../../core/datetime';
import { failureText } from '../../core/http';
import { organizationZone } from '../../core/me';
import { useMe } from '../../core/session/use-me';
import { FormDialog } from '../../core/ui/form-dialog';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { afterEmployeeCreate, createEmployee, employeeListQuery } from './api';
import { EmployeeFormFields } from './employee-form';
import { canSaveNew, createBody, newEmployeeForm, type EmployeeForm } from './employee-form-rules';

export function CreateEmployeeDialog({ open, onOpenChange }: { open: boolean; onOpenChange: (open: boolean) => void }) {
  const me = useMe();
  const client = useQueryClient();
  const navigate = useNavigate();
  const latch = useBusyLatch();
  const { data } = useQuery(employeeListQuery);
  const roles = data?.roles ?? [];
  const branches = data?.branches ?? [];
  const today = todayInZone(organizationZone(me));
  const fresh = () => newEmployeeForm(roles, branches, today);
  const [form, setForm] = useState<EmployeeForm | null>(null);
  // The defaults need the roles and branches: the form starts once they are known.
  const shown = form ?? fresh();

  const submit = () =>
    latch.run(async () => {
      const body = createBody(shown);
      if (!body.ok) {
        toast.error(body.message);
        return;
      }
      let id: string;
      try {
        id = (await createEmployee(body.value)).id;
      } catch (error) {
        toast.error(failureText(error, t('employees.createFailed')));
        return;
      }
      toast.success(t('employees.created'));
      setForm(null);
      onOpenChange(false);
      await afterEmployeeCreate(client);
      await navigate({ to: '/employees/$employeeId', params: { employeeId: id } });
    });

  return (
    <FormDialog
      open={open}
      onOpenChange={onOpenChange}
      title={t('employees.createTitle')}
      submitLabel={t('employees.save')}
      onSubmit={() => void submit()}
      sending={latch.busy}
      canSubmit={canSaveNew(shown, roles)}
    >
      <EmployeeFormFields mode="create" form={shown} onChange={setForm} roles={roles} branches={branches} disabled={latch.busy} />
    </FormDialog>
  );
}
