// The status actions of a job, run under one busy latch: each shows its
// toast, and after success marks the job, the lists and pay stale.
import { useQueryClient } from '@tanstack/react-query';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { failureText } from '../../core/http';
import type { BusyLatch } from '../../core/ui/use-busy-latch';
import { acceptJob, afterJobChange, cancelJob, completeJob, rejectJob } from './api';

export function useJobActions(latch: BusyLatch) {
  const client = useQueryClient();
  /** Resolves true on success; false when it failed or the latch was held. */
  const act = async (id: string, request: () => Promise<unknown>, success: string, fallback: string): Promise<boolean> =>
    (await latch.run(async () => {
      try {
        await request();
        toast.success(success);
        void afterJobChange(client, id);
        return true;
      } catch (error) {
        toast.error(failureText(error, fallback));
        return false;
      }
    })) ?? false;
  return {
    accept: (id: string) => act(id, () => acceptJob(id), t('jobs.done.accepted'), t('jobs.failed.accept')),
    reject: (id: string, reason: string) => act(id, () => rejectJob(id, reason), t('jobs.done.rejected'), t('jobs.failed.reject')),
    complete: (id: string) => act(id, () => completeJob(id), t('jobs.done.completed'), t('jobs.failed.complete')),
    cancel: (id: string, reason: string) => act(id, () => cancelJob(id, reason), t('jobs.done.cancelled'), t('jobs.failed.cancel')),
  };
}
