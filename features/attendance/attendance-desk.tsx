// The supervisor's attendance desk (the "Tim" side of /attendance on the
// desktop): the records to look at on the left, the chosen one's evidence on
// the right.
import { useQuery } from '@tanstack/react-query';
import clsx from 'clsx';
import { ClipboardCheck } from 'lucide-react';
import { useState } from 'react';
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { formatTime, todayInZone } from '../../core/datetime';
import { Avatar } from '../../core/frame/avatar';
import { activeMembership, type Me } from '../../core/me';
import { EmptyState } from '../../core/ui/empty-state';
import { ErrorState } from '../../core/ui/error-state';
import { SkeletonRows } from '../../core/ui/skeleton';
import { BADGE_TONES } from '../../core/ui/status-pill';
import { cardClass, rowClass } from '../../core/ui/styles';
import { ToggleChip } from '../../core/ui/toggle-chip';
import { TonePill } from '../../core/ui/tone-pill';
import type { AttendanceRecord } from './api';
import { reviewLabel, statusBadgeKind, statusLabel } from './evaluation';
import { reviewListQuery, todayRecordsQuery } from './record-api';
import { RecordView } from './record-view';
import { relativeDateLabel } from './staff-day';

type DeskFilter = 'review' | 'all';

function DeskRow({
  record,
  filter,
  today,
  zone,
  selected,
  onSelect,
}: {
  record: AttendanceRecord;
  filter: DeskFilter;
  today: string;
  zone: string;
  selected: boolean;
  onSelect: () => void;
}) {
  return (
    <li>
      <button type="button" aria-pressed={selected} onClick={onSelect} className={clsx(rowClass, selected && 'bg-primary-soft')}>
        <Avatar name={record.employeeDisplayName} tone="soft" size="sm" />
        <span className="flex min-w-0 flex-1 flex-col items-start gap-1">
          <span className="max-w-full truncate font-semibold">{record.employeeDisplayName}</span>
          {filter === 'review' ? (
            <TonePill tone="warning">{reviewLabel(record)}</TonePill>
          ) : (
            <TonePill tone={BADGE_TONES[statusBadgeKind(record.status)]}>{statusLabel(record.status)}</TonePill>
          )}
        </span>
        <span className="flex shrink-0 flex-col items-end text-sm">
          <span className="font-semibold tabular-nums">{record.clockInAt ? formatTime(record.clockInAt, zone) : '–'}</span>
          <span className="text-ink-muted">{filter === 'review' ? relativeDateLabel(record.localDate, today) : t('attendance.desk.clockIn')}</span>
        </span>
      </button>
    </li>
  );
}

export function AttendanceDesk({ me }: { me: Me }) {
  const zone = activeMembership(me)?.organization.timezone ?? '';
  const today = todayInZone(zone);
  const viewAll = can(me, 'attendance.view_all');
  const [filter, setFilter] = useState<DeskFilter>('review');
  const [selected, setSelected] = useState<string | null>(null);
  const review = useQuery(reviewListQuery());
  const all = useQuery({ ...todayRecordsQuery(today), enabled: viewAll });
  const list = filter === 'review' ? review : all;

  const chips: { value: DeskFilter; label: string; count: number | undefined }[] = [
    { value: 'review', label: t('team.filters.review'), count: review.data?.counts.total },
    ...(viewAll ? [{ value: 'all' as const, label: t('team.filters.all'), count: all.data?.counts.total }] : []),
  ];

  let body: React.ReactNode;
  if (list.isPending) body = <SkeletonRows count={2} />;
  else if (list.isError) body = <ErrorState message={t('attendance.review.failed')} onRetry={() => void list.refetch()} className={cardClass} />;
  else if (list.data.records.length === 0) {
    body = <EmptyState title={filter === 'review' ? t('attendance.review.empty') : t('attendance.desk.emptyToday')} className={cardClass} />;
  } else {
    body = (
      <ul className={`${cardClass} divide-y divide-line`}>
        {list.data.records.map((record) => (
          <DeskRow
            key={record.id}
            record={record}
            filter={filter}
            today={today}
            zone={zone}
            selected={record.id === selected}
            onSelect={() => setSelected(record.id)}
          />
        ))}
      </ul>
    );
  }

  return (
    <div className="flex items-start gap-6">
      <div className="flex min-w-0 flex-1 flex-col gap-3">
        <div role="group" aria-label={t('team.filters.label')} className="flex flex-wrap gap-2">
          {chips.map((chip) => (
            <ToggleChip key={chip.value} pressed={filter === chip.value} onPressedChange={() => setFilter(chip.value)}>
              {chip.label}
              {chip.count === undefined ? null : <span className="tabular-nums">{chip.count}</span>}
            </ToggleChip>
          ))}
        </div>
        {body}
      </div>
      <section aria-labelledby="desk-evidence-title" className="sticky top-4 flex w-[420px] shrink-0 flex-col gap-3">
        <h2 id="desk-evidence-title" className="text-sm font-semibold text-ink-muted">
          {t('attendance.desk.evidenceTitle')}
        </h2>
        {selected ? (
          <RecordView key={selected} recordId={selected} me={me} headingInFrame={false} />
        ) : (
          <EmptyState icon={ClipboardCheck} title={t('attendance.desk.pick')} className={cardClass} />
        )}
      </section>
    </div>
  );
}
