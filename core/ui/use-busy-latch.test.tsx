import { act, renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { useBusyLatch } from './use-busy-latch';

function deferred() {
  let settle!: { resolve: (value: string) => void; reject: (error: Error) => void };
  const promise = new Promise<string>((resolve, reject) => {
    settle = { resolve, reject };
  });
  return { promise, ...settle };
}

describe('busy latch', () => {
  it.each(['resolve', 'reject'] as const)('ignores starts while held and frees when the action settles (%s)', async (outcome) => {
    const { result } = renderHook(() => useBusyLatch());
    const first = deferred();
    let starts = 0;
    let firstRun!: Promise<string | undefined>;
    let second!: Promise<string | undefined>;
    act(() => {
      firstRun = result.current.run(() => {
        starts += 1;
        return first.promise;
      });
      // Same render, so only the ref can tell that the latch is held.
      second = result.current.run(async () => {
        starts += 1;
        return 'zweite';
      });
    });
    expect(result.current.busy).toBe(true);
    await expect(second).resolves.toBeUndefined();
    expect(starts).toBe(1);

    await act(async () => {
      if (outcome === 'resolve') first.resolve('ok');
      else first.reject(new Error('gagal'));
      await firstRun.catch(() => undefined);
    });
    expect(result.current.busy).toBe(false);
    await act(async () => {
      await expect(result.current.run(async () => 'lagi')).resolves.toBe('lagi');
    });
  });
});
