// The business's name under the branch list: editable for principals who
// manage the organization, a plain row for everyone else.
import { useQueryClient } from '@tanstack/react-query';
import { useRouter } from '@tanstack/react-router';
import { useId, useState } from 'react';
import { toast } from 'sonner';
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { failureText } from '../../core/http';
import { activeMembership } from '../../core/me';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { cardClass, inputBoxClass } from '../../core/ui/styles';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { afterOrganizationRename, renameOrganization } from './api';

export function OrganizationNameEditor() {
  const me = useMe();
  const current = activeMembership(me)?.organization.name ?? '';
  if (!can(me, 'organization.manage')) {
    return (
      <div className={`${cardClass} flex min-h-14 items-center justify-between gap-3 px-4 py-3`}>
        <span className="text-sm text-ink-muted">{t('branches.organization.label')}</span>
        <span className="min-w-0 truncate text-[15px] font-medium text-ink">{current}</span>
      </div>
    );
  }
  // Filled again when the saved name comes back in a reloaded `me`.
  return <NameForm key={current} current={current} />;
}

function NameForm({ current }: { current: string }) {
  const id = useId();
  const client = useQueryClient();
  const router = useRouter();
  const latch = useBusyLatch();
  const [name, setName] = useState(current);
  const trimmed = name.trim();
  const canSave = !latch.busy && trimmed.length >= 2 && trimmed !== current;

  const save = () =>
    latch.run(async () => {
      try {
        await renameOrganization(trimmed);
      } catch (error) {
        toast.error(failureText(error, t('branches.organization.failed')));
        return;
      }
      toast.success(t('branches.organization.saved'));
      await afterOrganizationRename(client, router);
    });

  return (
    <form
      noValidate
      aria-labelledby={id + '-label'}
      className="flex flex-col gap-1.5"
      onSubmit={(event) => {
        event.preventDefault();
        if (canSave) void save();
      }}
    >
      <label id={id + '-label'} htmlFor={id} className="text-sm font-medium text-ink">
        {t('branches.organization.label')}
      </label>
      <div className="relative">
        <input
          id={id}
          type="text"
          value={name}
          onChange={(event) => setName(event.target.value)}
          placeholder={t('branches.organization.placeholder')}
          autoComplete="organization"
          className={`${inputBoxClass} pe-28`}
        />
        <Button type="submit" size="compact" variant="text" busy={latch.busy} disabled={!canSave} className="absolute end-1 top-1">
          {t('branches.save')}
        </Button>
      </div>
    </form>
  );
}
