import { QueryClient } from '@tanstack/react-query';
import { describe, expect, it, vi } from 'vitest';
import { afterRoleCreate, afterRoleDelete, afterRoleReset, afterRoleUpdate, mergeRole, roleKeys, type Role, type RolesResponse } from './api';

const families = [
  ['roles'],
  ['employees'],
  ['employees', 'list', { status: 'active' }],
  ['organization-current'],
  ['branches'],
  ['me'],
] as const;

function seeded(): QueryClient {
  const client = new QueryClient();
  for (const key of families) client.setQueryData(key, { seeded: true });
  return client;
}

function invalidated(client: QueryClient): string[] {
  return families
    .filter((key) => client.getQueryState(key)?.isInvalidated)
    .map((key) => JSON.stringify(key));
}

describe('after a role change', () => {
  it.each([
    ['create', afterRoleCreate],
    ['delete', afterRoleDelete],
  ])('%s leaves the roles and every reader of them stale', async (_change, after) => {
    const client = seeded();
    await after(client);
    expect(invalidated(client)).toEqual([
      '["roles"]',
      '["employees"]',
      '["employees","list",{"status":"active"}]',
      '["organization-current"]',
    ]);
  });
});

describe('mergeRole', () => {
  const role = (id: string, name: string): Role => ({ id, name, isSystem: false, memberCount: 0, permissions: [], visible: [] });

  it('replaces only the answered role and keeps the list order and catalogue', () => {
    const client = new QueryClient();
    const catalog = { permissions: [{ key: 'role.manage', group: 'role' }], modules: [{ key: 'roles' }] };
    client.setQueryData<RolesResponse>(roleKeys.all, { roles: [role('a', 'A'), role('b', 'B'), role('c', 'C')], catalog });
    mergeRole(client, { ...role('b', 'Baru'), permissions: ['role.manage'] });
    const cached = client.getQueryData<RolesResponse>(roleKeys.all);
    expect(cached?.roles.map((r) => r.name)).toEqual(['A', 'Baru', 'C']);
    expect(cached?.roles[1]?.permissions).toEqual(['role.manage']);
    expect(cached?.catalog).toBe(catalog);
  });

  it('adds nothing to an empty cache', () => {
    const client = new QueryClient();
    mergeRole(client, role('a', 'A'));
    expect(client.getQueryData(roleKeys.all)).toBeUndefined();
  });
});

describe('after a role is saved or reset', () => {
  it.each([
    ['update', afterRoleUpdate],
    ['reset', afterRoleReset],
  ])('%s shows the answered role, leaves its readers stale and loads the principal again', async (_change, after) => {
    const client = seeded();
    const answered: Role = { id: 'r1', name: 'Owner', isSystem: true, memberCount: 1, permissions: [], visible: ['home'] };
    client.setQueryData<RolesResponse>(roleKeys.all, { roles: [{ ...answered, visible: ['home', 'audit'] }], catalog: { permissions: [], modules: [] } });
    const loaders = { invalidate: vi.fn(async () => {}) };
    await after(client, loaders, answered);
    expect(client.getQueryData<RolesResponse>(roleKeys.all)?.roles[0]?.visible).toEqual(['home']);
    expect(invalidated(client)).toEqual([
      '["roles"]',
      '["employees"]',
      '["employees","list",{"status":"active"}]',
      '["organization-current"]',
    ]);
    expect(client.getQueryState(['me'])).toBeUndefined();
    expect(loaders.invalidate).toHaveBeenCalledOnce();
  });
});
