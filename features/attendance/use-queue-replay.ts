// The attendance screen sends what waits in the offline queue when it opens,
// when the organization or employee changes, and whenever the window comes
// back online. While a replay runs (these, or the one ahead of a clock-out)
// the screen shows it is syncing and offers no clock action.
import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useEffect, useState } from 'react';
import { invalidateKeys } from '../../core/invalidate';
import { attendanceKeys, clockActionReaderKeys } from './api';
import { replayQueue } from './offline-queue';
import { queueScope } from './queue-entry';
import { clockQueueSender } from './queue-sender';

export interface QueueReplay {
  syncing: boolean;
  /** Marks the screen syncing (true) and lets go of that mark (false); marks may overlap. */
  markSyncing: (syncing: boolean) => void;
}

export function useQueueReplay(organizationId: string | null | undefined, employeeId: string | null | undefined): QueueReplay {
  const client = useQueryClient();
  const [marks, setMarks] = useState(0);
  const markSyncing = useCallback((syncing: boolean) => setMarks((count) => Math.max(0, count + (syncing ? 1 : -1))), []);

  useEffect(() => {
    const scope = queueScope(organizationId, employeeId);
    if (!scope) return undefined;
    const replay = async () => {
      markSyncing(true);
      // Not awaited: a refetch that starts just as the network drops is
      // paused until it returns, and the screen must not stay syncing for it.
      try {
        const attempts = await replayQueue(scope.organizationId, scope.employeeId, clockQueueSender);
        void invalidateKeys(client, attempts > 0 ? clockActionReaderKeys : [attendanceKeys.queueAll]);
      } catch {
        void invalidateKeys(client, [attendanceKeys.queueAll]);
      } finally {
        markSyncing(false);
      }
    };
    const onOnline = () => void replay();
    void replay();
    window.addEventListener('online', onOnline);
    return () => window.removeEventListener('online', onOnline);
  }, [client, employeeId, markSyncing, organizationId]);

  return { syncing: marks > 0, markSyncing };
}
