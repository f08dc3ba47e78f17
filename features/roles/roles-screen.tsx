// "Peran dan akses": every role with its member count; with role.manage,
// a way to create one.
import { useQuery } from '@tanstack/react-query';
import { ChevronRight, Plus } from 'lucide-react';
import { useState } from 'react';
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { PathLink } from '../../core/frame/path-link';
import { HeaderActions, Screen, useHasHeaderActions } from '../../core/frame/screen';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { ErrorState } from '../../core/ui/error-state';
import { SkeletonRows } from '../../core/ui/skeleton';
import { cardClass, iconButtonClass, rowClass } from '../../core/ui/styles';
import { rolesQuery } from './api';
import { CreateRoleDialog } from './create-role-dialog';
import { RoleKindPill } from './role-kind';

function RoleList() {
  const roles = useQuery(rolesQuery());
  if (roles.isPending) return <SkeletonRows count={3} />;
  if (roles.isError) return <ErrorState message={t('common.errorDescription')} onRetry={() => void roles.refetch()} />;
  return (
    <ul className={`${cardClass} divide-y divide-line`}>
      {roles.data.roles.map((role) => (
        <li key={role.id}>
          <PathLink to={`/roles/${encodeURIComponent(role.id)}`} className={rowClass}>
            <span className="flex min-w-0 flex-1 flex-col">
              <span className="truncate font-semibold">{role.name}</span>
              <span className="text-sm text-ink-muted">{t('roles.members', { count: role.memberCount })}</span>
            </span>
            <RoleKindPill role={role} />
            <ChevronRight aria-hidden className="size-4 text-ink-faint" />
          </PathLink>
        </li>
      ))}
    </ul>
  );
}

export function RolesScreen() {
  const me = useMe();
  const canManage = can(me, 'role.manage');
  const inHeader = useHasHeaderActions();
  const [creating, setCreating] = useState(false);
  const open = () => setCreating(true);
  return (
    <Screen title={t('roles.title')}>
      {canManage && inHeader ? (
        <HeaderActions>
          <button type="button" aria-label={t('roles.create')} onClick={open} className={`${iconButtonClass} bg-primary text-primary-ink hover:bg-primary hover:text-primary-ink hover:brightness-110`}>
            <Plus aria-hidden className="size-5" />
          </button>
        </HeaderActions>
      ) : null}
      {canManage && !inHeader ? (
        <div className="mb-4 flex justify-end">
          <Button size="compact" onClick={open}>
            {t('roles.create')}
          </Button>
        </div>
      ) : null}
      <RoleList />
      {canManage ? <CreateRoleDialog open={creating} onOpenChange={setCreating} /> : null}
    </Screen>
  );
}
