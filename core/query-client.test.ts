import { describe, expect, it } from 'vitest';
import { createAppQueryClient } from './query-client';

describe('query cache defaults', () => {
  const client = createAppQueryClient();
  it.each([
    [['attendance-records', 'today', '2026-01-05'], { retry: 1, staleTime: 30_000, gcTime: 1_800_000, refetchOnWindowFocus: false }],
    [['me'], { staleTime: 30_000, gcTime: Infinity }],
    [['roles'], { staleTime: 300_000 }],
    [['employees', 'job-assignees'], { staleTime: 300_000 }],
    [['branches', 'b1'], { staleTime: 300_000 }],
    [['jobs-settings'], { staleTime: 300_000 }],
    [['jobs', 'today', '2026-01-05'], { staleTime: 30_000 }],
  ])('%j', (queryKey, expected) => {
    expect(client.defaultQueryOptions({ queryKey })).toMatchObject(expected);
  });

  it('never retries a mutation', () => {
    expect(client.getDefaultOptions().mutations?.retry).toBe(false);
  });
});
