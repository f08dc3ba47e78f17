// The decision, pay-out and repayment calls with their toasts and what they
// make stale, run under the caller's busy latch. Each answers true when the
// service took the step (a dialog then clears and closes).
import { useQueryClient } from '@tanstack/react-query';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { failureText } from '../../core/http';
import type { BusyLatch } from '../../core/ui/use-busy-latch';
import {
  afterStep,
  approveAdvance,
  cancelAdvance,
  disburseAdvance,
  rejectAdvance,
  repayAdvance,
  repayEmployee,
  type Repayment,
} from './api';

export function useAdvanceSteps(latch: BusyLatch) {
  const client = useQueryClient();
  const step = async (id: string, send: () => Promise<void>, done: string, failed: string): Promise<boolean> =>
    (await latch.run(async () => {
      try {
        await send();
        toast.success(done);
        void afterStep(client, id);
        return true;
      } catch (error) {
        toast.error(failureText(error, failed));
        return false;
      }
    })) ?? false;
  return {
    approve: (id: string) => step(id, () => approveAdvance(id), t('kasbon.done.approve'), t('kasbon.failed.approve')),
    reject: (id: string, reason: string) =>
      step(id, () => rejectAdvance(id, reason), t('kasbon.done.reject'), t('kasbon.failed.reject')),
    cancel: (id: string, reason: string) =>
      step(id, () => cancelAdvance(id, reason), t('kasbon.done.cancel'), t('kasbon.failed.cancel')),
    disburse: (id: string) => step(id, () => disburseAdvance(id), t('kasbon.done.disburse'), t('kasbon.failed.disburse')),
    repay: (id: string, body: Repayment) =>
      step(id, () => repayAdvance(id, body), t('kasbon.done.payment'), t('kasbon.failed.payment')),
    repayEmployee: (id: string, employeeId: string, body: Repayment) =>
      step(id, () => repayEmployee(employeeId, body), t('kasbon.done.payment'), t('kasbon.failed.payment')),
  };
}
