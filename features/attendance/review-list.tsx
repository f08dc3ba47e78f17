// The records waiting for a reviewer, each a link to its evidence. Shown on
// the review screen and in the employees list's review tab (with its search).
import { useQuery } from '@tanstack/react-query';
import { t } from '../../core/catalogue/translate';
import { formatTime } from '../../core/datetime';
import { Avatar } from '../../core/frame/avatar';
import { PathLink } from '../../core/frame/path-link';
import { EmptyState } from '../../core/ui/empty-state';
import { ErrorState } from '../../core/ui/error-state';
import { SkeletonRows } from '../../core/ui/skeleton';
import { cardClass, rowClass } from '../../core/ui/styles';
import type { AttendanceRecord } from './api';
import { reviewLabel } from './evaluation';
import { reviewListQuery } from './record-api';
import { relativeDateLabel } from './staff-day';

/** The records whose employee's name holds the search text (trimmed, any case). */
export function searchRecords(records: readonly AttendanceRecord[], search: string): AttendanceRecord[] {
  const needle = search.trim().toLowerCase();
  if (!needle) return [...records];
  return records.filter((record) => record.employeeDisplayName.toLowerCase().includes(needle));
}

export interface ReviewListProps {
  /** The organization's local date. */
  today: string;
  /** The organization's zone. */
  timezone: string;
  search?: string;
}

export function ReviewList({ today, timezone, search = '' }: ReviewListProps) {
  const review = useQuery(reviewListQuery());
  if (review.isPending) return <SkeletonRows count={3} />;
  if (review.isError) return <ErrorState message={t('attendance.review.failed')} onRetry={() => void review.refetch()} className={cardClass} />;
  const { records, counts } = review.data;
  const shown = searchRecords(records, search);
  const searching = search.trim() !== '';
  if (shown.length === 0) {
    const text = searching && records.length > 0 ? t('attendance.review.noMatch') : t('attendance.review.empty');
    return <EmptyState title={text} className={cardClass} />;
  }
  return (
    <div className="flex flex-col gap-2">
      {!searching && counts.total > shown.length ? (
        <p className="text-sm text-ink-muted">{t('attendance.review.showing', { n: shown.length, total: counts.total })}</p>
      ) : null}
      <ul className={`${cardClass} divide-y divide-line`}>
        {shown.map((record) => (
          <li key={record.id}>
            <PathLink to={`/attendance/${encodeURIComponent(record.id)}`} search={{ from: 'review' }} className={rowClass}>
              <Avatar name={record.employeeDisplayName} tone="soft" size="sm" />
              <span className="flex min-w-0 flex-1 flex-col">
                <span className="truncate font-semibold">{record.employeeDisplayName}</span>
                <span className="truncate text-sm text-warning">{reviewLabel(record)}</span>
              </span>
              <span className="flex shrink-0 flex-col items-end text-sm">
                <span className="text-ink-muted">{relativeDateLabel(record.localDate, today)}</span>
                <span className="font-semibold tabular-nums">{record.clockInAt ? formatTime(record.clockInAt, timezone) : '–'}</span>
              </span>
            </PathLink>
          </li>
        ))}
      </ul>
    </div>
  );
}
