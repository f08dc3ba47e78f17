import { QueryClient } from '@tanstack/react-query';
import { describe, expect, it, vi } from 'vitest';
import { reloadPrincipal } from './reload-principal';

describe('reload principal', () => {
  it('drops only the cached [me] record, then runs the loaders again', async () => {
    const client = new QueryClient();
    client.setQueryData(['me'], { id: 'u1' });
    client.setQueryData(['me', 'other'], 1);
    client.setQueryData(['roles'], []);
    const router = {
      invalidate: vi.fn(async () => {
        expect(client.getQueryData(['me'])).toBeUndefined();
      }),
    };
    await reloadPrincipal(client, router);
    expect(router.invalidate).toHaveBeenCalledOnce();
    expect(client.getQueryData(['me', 'other'])).toBe(1);
    expect(client.getQueryData(['roles'])).toEqual([]);
  });
});
