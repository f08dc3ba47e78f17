import { QueryClient } from '@tanstack/react-query';
import { describe, expect, it, vi } from 'vitest';
import { afterBranchChange, afterBranchCreate, afterOrganizationRename } from './api';

/** The keys a change invalidates, in order. */
function invalidatedBy(change: (client: QueryClient) => Promise<void>) {
  const client = new QueryClient();
  const invalidate = vi.spyOn(client, 'invalidateQueries');
  return { client, keys: async () => (await change(client), invalidate.mock.calls.map(([filters]) => filters?.queryKey)) };
}

describe('what each change makes stale', () => {
  it.each([
    ['creating a branch', (client: QueryClient) => afterBranchCreate(client), [['branches'], ['employees'], ['organization-current']]],
    [
      'updating, archiving or saving the rule of branch b1',
      (client: QueryClient) => afterBranchChange(client, 'b1'),
      [
        ['branches'],
        ['branches', 'b1'],
        ['employees'],
        ['attendance-today'],
        ['attendance-preview'],
        ['organization-current'],
        ['payroll-periods'],
        ['payroll-me'],
        ['payroll'],
        ['reports'],
      ],
    ],
  ])('%s', async (_case, change, expected) => {
    expect(await invalidatedBy(change).keys()).toEqual(expected);
  });

  it('renaming the business drops the principal and runs the loaders again', async () => {
    const router = { invalidate: vi.fn(async () => {}) };
    const { client, keys } = invalidatedBy((c) => afterOrganizationRename(c, router));
    client.setQueryData(['me'], { user: { name: 'Owner' } });
    client.setQueryData(['me', 'other'], 1);
    expect(await keys()).toEqual([['organization-current']]);
    expect(client.getQueryData(['me'])).toBeUndefined();
    expect(client.getQueryData(['me', 'other'])).toBe(1);
    expect(router.invalidate).toHaveBeenCalledOnce();
  });
});
