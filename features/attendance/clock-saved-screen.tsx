// The full-screen confirmation after the service accepted a clock action.
import { Dialog } from 'radix-ui';
import { CheckCircle2 } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { formatRupiah } from '../../core/money';
import { Button } from '../../core/ui/button';
import { AttendanceStatusPill } from './attendance-status-pill';
import { dayTime } from './day-format';
import type { SavedAction } from './use-clock-flow';

function Row({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div className="flex items-center justify-between gap-4 py-3">
      <dt className="text-ink-muted">{label}</dt>
      <dd className="font-semibold">{children}</dd>
    </div>
  );
}

export function ClockSavedScreen({ saved, zone, onClose }: { saved: SavedAction | null; zone: string; onClose: () => void }) {
  const record = saved?.record;
  return (
    <Dialog.Root open={saved !== null} onOpenChange={(open) => (open ? undefined : onClose())}>
      <Dialog.Portal>
        <Dialog.Content aria-describedby={undefined} className="fixed inset-0 z-50 flex flex-col items-center overflow-y-auto bg-canvas px-6 py-10 text-ink">
          {saved && record ? (
            <div className="flex w-full max-w-sm flex-col items-center gap-4">
              <CheckCircle2 aria-hidden className="size-20 text-success" />
              <Dialog.Title className="text-center text-xl font-bold">
                {t(saved.action === 'clock_in' ? 'attendance.saved.clockIn' : 'attendance.saved.clockOut')}
              </Dialog.Title>
              <dl className="w-full divide-y divide-line">
                <Row label={t('attendance.tileIn')}>{dayTime(record.clockInAt, zone, record.localDate)}</Row>
                {record.clockOutAt ? <Row label={t('attendance.tileOut')}>{dayTime(record.clockOutAt, zone, record.localDate)}</Row> : null}
                <Row label={t('attendance.saved.status')}>
                  <AttendanceStatusPill status={record.status} />
                </Row>
                <Row label={t('attendance.saved.meal')}>
                  {record.mealEligible ? formatRupiah(record.mealAllowanceAmount) : t('attendance.saved.noMeal')}
                </Row>
              </dl>
              <Button className="w-full" onClick={onClose}>
                {t('attendance.saved.done')}
              </Button>
            </div>
          ) : null}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
