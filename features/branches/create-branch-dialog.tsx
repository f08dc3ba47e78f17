// "Tambah cabang": a name and a zone; the service gives the new branch its
// first attendance rule.
import { useQueryClient } from '@tanstack/react-query';
import { Plus } from 'lucide-react';
import { useState } from 'react';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { failureText } from '../../core/http';
import { Button } from '../../core/ui/button';
import { Field } from '../../core/ui/field';
import { FormDialog } from '../../core/ui/form-dialog';
import { Select } from '../../core/ui/select';
import { TextInput } from '../../core/ui/text-input';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { afterBranchCreate, createBranch } from './api';
import { timezoneOptions, type BranchTimezone } from './zones';

export function CreateBranchButton({ variant }: { variant: 'primary' | 'outline' }) {
  const client = useQueryClient();
  const latch = useBusyLatch();
  const [open, setOpen] = useState(false);
  const [name, setName] = useState('');
  const [timezone, setTimezone] = useState<BranchTimezone>('Asia/Jakarta');

  const submit = () =>
    latch.run(async () => {
      try {
        await createBranch({ name: name.trim(), timezone });
      } catch (error) {
        toast.error(failureText(error, t('branches.createFailed')));
        return;
      }
      setName('');
      setOpen(false);
      toast.success(t('branches.created'));
      await afterBranchCreate(client);
    });

  return (
    <>
      <Button variant={variant} size="compact" onClick={() => setOpen(true)}>
        <Plus aria-hidden className="size-4" />
        {t('branches.create')}
      </Button>
      <FormDialog
        open={open}
        onOpenChange={setOpen}
        title={t('branches.create')}
        submitLabel={t('branches.create')}
        onSubmit={() => void submit()}
        sending={latch.busy}
        canSubmit={name.trim().length >= 2}
      >
        <Field label={t('branches.nameLabel')}>
          {(control) => (
            <TextInput
              {...control}
              value={name}
              onChange={(event) => setName(event.target.value)}
              placeholder={t('branches.namePlaceholder')}
              autoComplete="off"
              disabled={latch.busy}
            />
          )}
        </Field>
        <Field label={t('branches.timezoneLabel')}>
          {(control) => (
            <Select {...control} options={timezoneOptions()} value={timezone} onValueChange={setTimezone} disabled={latch.busy} />
          )}
        </Field>
      </FormDialog>
    </>
  );
}
