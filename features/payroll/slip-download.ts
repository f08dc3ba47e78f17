// Saving a payslip: the slip input from what the screen holds, the file name,
// and the save action with its latch and toasts.
import { useCallback } from 'react';
import { toast } from 'sonner';
import { formatDate, formatDateRange, formatMonth, formatTime, localDateOf, todayInZone } from '../../core/datetime';
import { ApiError } from '../../core/http';
import { activeMembership, type Me } from '../../core/me';
import { saveFile, SaveFileError } from '../../core/save-file';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { t } from '../../core/catalogue/translate';
import { organizationZone } from '../transactions/zone';
import type { PayrollLine, PayrollPeriod } from './period-api';
import { slipPage, type SlipInput } from './slip-page';
import { writePdf } from './slip-pdf';

const MAX_STEM = 76;

/** Letters A–Z, digits, ".", "_", "-" stay; a space becomes "-"; anything else goes. */
export function fileNamePart(text: string): string {
  return text.replace(/ /g, '-').replace(/[^A-Za-z0-9._-]/g, '');
}

/**
 * "slip-gaji-2025-01-Budi-Santoso.pdf". The period key comes from the service
 * and is cleaned like the name, so it can never name a folder.
 */
export function slipFileName(period: Pick<PayrollPeriod, 'period' | 'year' | 'month'>, employeeName: string): string {
  const key = fileNamePart(period.period ?? '') || `${period.year}-${String(period.month).padStart(2, '0')}`;
  const name = fileNamePart(employeeName) || 'karyawan';
  return `${`slip-gaji-${key}-${name}`.slice(0, MAX_STEM)}.pdf`;
}

export function slipInput(me: Me, period: PayrollPeriod, line: PayrollLine, { withRole }: { withRole: boolean }, now: Date = new Date()): SlipInput {
  const zone = organizationZone(me);
  const paidOn = period.paidAt ? localDateOf(period.paidAt, zone) : undefined;
  return {
    organizationName: activeMembership(me)?.organization.name || 'Wirasta',
    periodSpan: formatDateRange(period.from, period.to),
    periodLabel: formatMonth(period.from.slice(0, 7)),
    payDate: paidOn ? formatDate(paidOn) : undefined,
    generatedAt: `${formatDate(todayInZone(zone, now))} ${formatTime(now.toISOString(), zone)}`,
    roleName: withRole ? (me.role?.name ?? activeMembership(me)?.roleName) : undefined,
    status: period.status,
    line,
  };
}

export function slipBytes(slip: SlipInput): Uint8Array {
  return writePdf(slipPage(slip));
}

/** The payslip save of one button: one at a time, with its toasts. */
export function useSlipSave(): { saving: boolean; save: (slip: () => { input: SlipInput; fileName: string }) => void } {
  const latch = useBusyLatch();
  const save = useCallback(
    (slip: () => { input: SlipInput; fileName: string }) => {
      void latch.run(async () => {
        try {
          // Let the button show its busy state before the page is written.
          await new Promise((resolve) => setTimeout(resolve, 0));
          const { input, fileName } = slip();
          saveFile(slipBytes(input), fileName, 'application/pdf');
          toast.success(t('payslip.saved'));
        } catch (error) {
          toast.error(error instanceof ApiError || error instanceof SaveFileError ? error.message : t('payslip.failed'));
        }
      });
    },
    [latch],
  );
  return { saving: latch.busy, save };
}
