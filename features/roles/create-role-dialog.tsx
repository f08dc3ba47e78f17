// "Buat peran": a name, then the new role joins the list.
import { useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { failureText } from '../../core/http';
import { Field } from '../../core/ui/field';
import { FormDialog } from '../../core/ui/form-dialog';
import { TextInput } from '../../core/ui/text-input';
import { afterRoleCreate, createRole } from './api';
import { nameIsLongEnough } from './editor-rules';

export function CreateRoleDialog({ open, onOpenChange }: { open: boolean; onOpenChange: (open: boolean) => void }) {
  const client = useQueryClient();
  const [name, setName] = useState('');
  const [sending, setSending] = useState(false);

  async function submit() {
    setSending(true);
    try {
      await createRole(name.trim());
    } catch (error) {
      toast.error(failureText(error, t('roles.createFailed')));
      return;
    } finally {
      setSending(false);
    }
    setName('');
    onOpenChange(false);
    toast.success(t('roles.created'));
    void afterRoleCreate(client);
  }

  return (
    <FormDialog
      open={open}
      onOpenChange={onOpenChange}
      title={t('roles.create')}
      submitLabel={t('roles.create')}
      onSubmit={() => void submit()}
      sending={sending}
      canSubmit={nameIsLongEnough(name)}
    >
      <Field label={t('roles.nameLabel')}>
        {(control) => (
          <TextInput
            {...control}
            value={name}
            onChange={(event) => setName(event.target.value)}
            placeholder={t('roles.namePlaceholder')}
            autoComplete="off"
            disabled={sending}
          />
        )}
      </Field>
    </FormDialog>
  );
}
