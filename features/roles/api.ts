// Roles and the permission catalogue: records, the one cached query, the
// changes, and what each change leaves stale.
import { queryOptions, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { apiJson } from '../../core/http';
import { invalidateKeys } from '../../core/invalidate';
import { reloadPrincipal, type LoaderRunner } from '../../core/session/reload-principal';

export interface Role {
  id: string;
  name: string;
  isSystem: boolean;
  memberCount: number;
  permissions: string[];
  visible: string[];
}

export interface PermissionEntry {
  key: string;
  group: string;
}

export interface RoleCatalog {
  permissions: PermissionEntry[];
  modules: { key: string }[];
}

export interface RolesResponse {
  roles: Role[];
  catalog: RoleCatalog;
}

export interface RoleChanges {
  name: string;
  permissions: string[];
  visible: string[];
}

export const roleKeys = { all: ['roles'] as const };

/** The editor reads its role out of this list; there is no query per role. */
export const rolesQuery = () =>
  queryOptions({
    queryKey: roleKeys.all,
    queryFn: () => apiJson<RolesResponse>('/api/roles'),
  });

export function createRole(name: string): Promise<void> {
  return apiJson<unknown>('/api/roles', { method: 'POST', body: JSON.stringify({ name }) }).then(() => undefined);
}

export async function updateRole(id: string, changes: RoleChanges): Promise<Role> {
  const answer = await apiJson<{ role: Role }>(`/api/roles/${encodeURIComponent(id)}`, {
    method: 'PATCH',
    body: JSON.stringify(changes),
  });
  return answer.role;
}

export async function resetRole(id: string): Promise<Role> {
  const answer = await apiJson<{ role: Role }>(`/api/roles/${encodeURIComponent(id)}/reset`, {
    method: 'POST',
    body: '{}',
  });
  return answer.role;
}

export function deleteRole(id: string): Promise<void> {
  return apiJson<unknown>(`/api/roles/${encodeURIComponent(id)}`, { method: 'DELETE' }).then(() => undefined);
}

// The employee form offers the roles through [employees] and the current
// organization: both go stale with any change to the roles, or a new role
// would be missing and a deleted one still offered until they expire.
export const roleReaderKeys: ReadonlyArray<QueryKey> = [roleKeys.all, ['employees'], ['organization-current']];

export function afterRoleCreate(client: QueryClient): Promise<void> {
  return invalidateKeys(client, roleReaderKeys);
}

export function afterRoleDelete(client: QueryClient): Promise<void> {
  return invalidateKeys(client, roleReaderKeys);
}

/** Puts the role the service answered in place of the cached one, so the editor shows it at once. */
export function mergeRole(client: QueryClient, role: Role): void {
  client.setQueryData<RolesResponse>(roleKeys.all, (cached) =>
    cached ? { ...cached, roles: cached.roles.map((r) => (r.id === role.id ? role : r)) } : cached,
  );
}

/**
 * The role the principal holds may be the one that changed, and the client
 * cannot tell (its `me` names the role, not its id): the principal is loaded
 * again, so menus and gates follow at once.
 */
export async function afterRoleUpdate(client: QueryClient, loaders: LoaderRunner, role: Role): Promise<void> {
  mergeRole(client, role);
  await Promise.all([invalidateKeys(client, roleReaderKeys), reloadPrincipal(client, loaders)]);
}

/** A reset answers the role as an update does and leaves the same reads stale. */
export const afterRoleReset = afterRoleUpdate;
