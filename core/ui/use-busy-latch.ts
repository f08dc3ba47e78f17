// One action at a time per screen or row. Starting an action while another
// under the same latch runs does nothing; the latch frees when the action's
// request settles, whether it succeeded or failed. The check reads a ref, so
// two presses within one render cannot both start.
import { useCallback, useRef, useState } from 'react';

export interface BusyLatch {
  busy: boolean;
  /** Runs `action` when the latch is free; resolves to undefined when it was not. */
  run: <T>(action: () => Promise<T>) => Promise<T | undefined>;
}

export function useBusyLatch(): BusyLatch {
  const held = useRef(false);
  const [busy, setBusy] = useState(false);
  const run = useCallback(async <T>(action: () => Promise<T>): Promise<T | undefined> => {
    if (held.current) return undefined;
    held.current = true;
    setBusy(true);
    try {
      return await action();
    } finally {
      held.current = false;
      setBusy(false);
    }
  }, []);
  return { busy, run };
}
