// One card per clock action waiting in the offline queue, in the order they
// are sent: its state, what it is, its last error, and the two ways out of
// the queue the user has ("Kirim ulang" with a fresh reading and photo, and
// "Buang").
import { CloudOff, Loader2, TriangleAlert } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { formatTime } from '../../core/datetime';
import { Button } from '../../core/ui/button';
import { cardClass } from '../../core/ui/styles';
import type { QueueEntryView } from './queue-entry';

const titleKey = {
  pending: 'attendance.queue.card.pending',
  syncing: 'attendance.queue.card.syncing',
  failed: 'attendance.queue.card.failed',
} as const;

export interface QueueCardsProps {
  entries: readonly QueueEntryView[];
  zone: string;
  /** The queue is being replayed, or the screen is locating, capturing or persisting. */
  disabled: boolean;
  onRetry: (entry: QueueEntryView) => void;
  onDiscard: (entry: QueueEntryView) => void;
}

export function QueueCards({ entries, zone, disabled, onRetry, onDiscard }: QueueCardsProps) {
  if (entries.length === 0) return null;
  return (
    <ul className="flex flex-col gap-3">
      {entries.map((entry) => {
        const title = t(titleKey[entry.status]);
        const noun = t(entry.eventType === 'clock_in' ? 'attendance.clockIn' : 'attendance.clockOut');
        const off = disabled || entry.status === 'syncing';
        const Icon = entry.status === 'failed' ? TriangleAlert : entry.status === 'syncing' ? Loader2 : CloudOff;
        return (
          <li key={entry.id} className={`${cardClass} flex flex-col gap-2 p-4`} aria-label={`${title}: ${noun}`}>
            <p className={`flex items-center gap-2 font-semibold ${entry.status === 'failed' ? 'text-danger' : ''}`}>
              <Icon aria-hidden className={`size-4 shrink-0 ${entry.status === 'syncing' ? 'animate-spin' : ''}`} />
              {title}
            </p>
            <p className="text-sm text-ink-muted">
              {t('attendance.queue.card.body', { noun, time: entry.deviceAt ? formatTime(entry.deviceAt, zone) : '–' })}
            </p>
            {entry.lastError ? <p className="text-sm text-danger">{entry.lastError}</p> : null}
            <div className="flex gap-2">
              <Button size="compact" variant="outline" disabled={off} onClick={() => onRetry(entry)}>
                {t('attendance.queue.card.retry')}
              </Button>
              <Button size="compact" variant="dangerText" disabled={off} onClick={() => onDiscard(entry)}>
                {t('attendance.queue.card.discard')}
              </Button>
            </div>
          </li>
        );
      })}
    </ul>
  );
}
