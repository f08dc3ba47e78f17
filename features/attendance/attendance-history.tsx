// The own history below the today card: this week, then the earlier days.
import { useQuery } from '@tanstack/react-query';
import { ChevronRight } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { formatWeekdayDayMonth } from '../../core/datetime';
import { PathLink } from '../../core/frame/path-link';
import { EmptyState } from '../../core/ui/empty-state';
import { TonePill } from '../../core/ui/tone-pill';
import { cardClass, rowClass } from '../../core/ui/styles';
import { ownHistoryQuery, type AttendanceRecord } from './api';
import { AttendanceStatusPill } from './attendance-status-pill';
import { hasNoClockTimes, splitByWeek } from './clock-rules';
import { dayTime } from './day-format';
import { reviewLabel } from './evaluation';

function Section({ title, children }: { title: string; children: React.ReactNode }) {
  return (
    <section className="mt-6" aria-label={title}>
      <h2 className="mb-2 text-sm font-semibold text-ink-muted">{title}</h2>
      {children}
    </section>
  );
}

function HistoryRow({ record, zone }: { record: AttendanceRecord; zone: string }) {
  const times = hasNoClockTimes(record)
    ? '–'
    : record.clockOutAt
      ? `${dayTime(record.clockInAt, zone)} – ${dayTime(record.clockOutAt, zone, record.localDate)}`
      : dayTime(record.clockInAt, zone);
  return (
    <li>
      <PathLink to={`/attendance/${encodeURIComponent(record.id)}`} className={rowClass}>
        <span className="flex min-w-0 flex-1 flex-col">
          <span className="truncate font-semibold">{formatWeekdayDayMonth(record.localDate)}</span>
          <span className="text-sm text-ink-muted">{times}</span>
        </span>
        <AttendanceStatusPill status={record.status} />
        {record.needsReview ? <TonePill tone="neutral">{reviewLabel(record)}</TonePill> : null}
        <ChevronRight aria-hidden className="size-4 text-ink-faint" />
      </PathLink>
    </li>
  );
}

function RecordList({ records, zone }: { records: AttendanceRecord[]; zone: string }) {
  return (
    <ul className={`${cardClass} divide-y divide-line`}>
      {records.map((record) => (
        <HistoryRow key={record.id} record={record} zone={zone} />
      ))}
    </ul>
  );
}

export function AttendanceHistory({ employeeId, today, zone }: { employeeId: string | null | undefined; today: string | null | undefined; zone: string }) {
  const history = useQuery(ownHistoryQuery(employeeId));
  const thisWeekTitle = t('attendance.history.thisWeek');
  if (!employeeId) return null;
  if (history.isPending) {
    return (
      <Section title={thisWeekTitle}>
        <p className="text-sm text-ink-muted">{t('common.loading')}</p>
      </Section>
    );
  }
  if (history.isError) {
    return (
      <Section title={thisWeekTitle}>
        <p className="text-sm text-danger">{t('common.errorDescription')}</p>
      </Section>
    );
  }
  if (history.data.length === 0) {
    return (
      <Section title={thisWeekTitle}>
        <EmptyState title={t('attendance.history.empty')} className={cardClass} />
      </Section>
    );
  }
  const split = splitByWeek(history.data, today);
  return (
    <>
      {split.thisWeek.length > 0 ? (
        <Section title={thisWeekTitle}>
          <RecordList records={split.thisWeek} zone={zone} />
        </Section>
      ) : null}
      {split.earlier.length > 0 ? (
        <Section title={t(split.earlierTitle === 'history' ? 'attendance.history.all' : 'attendance.history.earlier')}>
          <RecordList records={split.earlier} zone={zone} />
        </Section>
      ) : null}
    </>
  );
}
