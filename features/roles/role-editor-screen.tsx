// /roles/$roleId: the editor of one role, read out of the cached role list.
import { useQuery } from '@tanstack/react-query';
import { getRouteApi } from '@tanstack/react-router';
import { ShieldQuestion } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { EmptyState } from '../../core/ui/empty-state';
import { ErrorState } from '../../core/ui/error-state';
import { PageSkeleton } from '../../core/ui/skeleton';
import { rolesQuery } from './api';
import { RoleEditor } from './role-editor';

const route = getRouteApi('/_app/roles/$roleId');

export function RoleEditorScreen() {
  const { roleId } = route.useParams();
  const roles = useQuery(rolesQuery());
  if (roles.isPending) return <PageSkeleton />;
  if (roles.isError) return <ErrorState message={t('common.errorDescription')} onRetry={() => void roles.refetch()} />;
  const role = roles.data.roles.find((r) => r.id === roleId);
  if (!role) return <EmptyState icon={ShieldQuestion} title={t('roles.notFound')} />;
  // Keyed by id: the editor loads its state from a role once, and anew for another role.
  return <RoleEditor key={role.id} role={role} list={roles.data} />;
}
