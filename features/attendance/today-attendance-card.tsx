// The home screen's view of today's attendance: one linking row in the
// sidebar layout, a large-number card elsewhere.
import type { UseQueryResult } from '@tanstack/react-query';
import { AlertTriangle, Camera, CheckCircle2, Clock } from 'lucide-react';
import clsx from 'clsx';
import { t } from '../../core/catalogue/translate';
import { formatTime, formatWeekdayDayMonth, hoursRangeLabel } from '../../core/datetime';
import { PathLink } from '../../core/frame/path-link';
import { useLayoutMode } from '../../core/layout';
import { buttonClass, cardClass, rowClass } from '../../core/ui/styles';
import { TonePill } from '../../core/ui/tone-pill';
import { TONE_CLASSES, type Tone } from '../../core/tones';
import type { AttendanceRecord, TodaySnapshot } from './api';
import { isStaleOpenDay } from './clock-rules';
import { statusLabel } from './evaluation';

export interface TodayAttendanceCardProps {
  today: Pick<UseQueryResult<TodaySnapshot>, 'data' | 'isPending' | 'isError'>;
  /** The organization's zone, for a snapshot without a branch. */
  zone: string;
}

function recordTone(record: AttendanceRecord): Tone {
  if (record.status === 'late') return 'warning';
  return record.status === 'present' || record.status === 'half_day' ? 'success' : 'neutral';
}

function recordTitle(record: AttendanceRecord, open: boolean, zone: string): string {
  if (open) return `${t('attendance.home.clockedIn')} ${formatTime(record.clockInAt, zone)}`;
  if (record.clockOutAt) return `${t('attendance.home.clockedOut')} ${formatTime(record.clockOutAt, zone)}`;
  return statusLabel(record.status);
}

function SidebarRow({ today, zone }: TodayAttendanceCardProps) {
  const snapshot = today.data;
  const record = snapshot?.record;
  const hours = hoursRangeLabel(snapshot?.branch?.rule?.windows ?? []);
  const subtitle = [snapshot?.branch?.name, hours ? `${t('attendance.home.workHours')} ${hours}` : null].filter(Boolean).join(' · ');
  let Icon = Clock;
  let tone: Tone = 'primary';
  let title = t('common.loading');
  if (!today.isPending) {
    if (!record) title = t('attendance.home.notClockedIn');
    else if (isStaleOpenDay(snapshot, snapshot?.evaluation?.localDate, Date.now())) {
      Icon = AlertTriangle;
      tone = 'warning';
      title = t('attendance.forgotClockOut');
    } else {
      Icon = CheckCircle2;
      tone = recordTone(record);
      title = recordTitle(record, snapshot?.open ?? false, zone);
    }
  }
  return (
    <PathLink to="/attendance" className={clsx(cardClass, rowClass)}>
      <span className={clsx('grid size-10 place-items-center rounded-full', TONE_CLASSES[tone].pill)}>
        <Icon aria-hidden className="size-5" />
      </span>
      <span className="flex min-w-0 flex-1 flex-col">
        <span className="truncate font-semibold">{title}</span>
        {subtitle ? <span className="truncate text-sm text-ink-muted">{subtitle}</span> : null}
      </span>
      <TonePill tone="neutral">{t('attendance.home.viaPhone')}</TonePill>
    </PathLink>
  );
}

/** The call to clock in (with a camera), or, for a forgotten day, to clock out now. */
function AttendanceLink({ clockOutNow = false }: { clockOutNow?: boolean }) {
  return (
    <PathLink to="/attendance" className={clsx(buttonClass('primary'), clockOutNow && 'w-full')}>
      {clockOutNow ? null : <Camera aria-hidden className="size-4" />}
      {t(clockOutNow ? 'attendance.home.clockOutNow' : 'attendance.clockIn')}
    </PathLink>
  );
}

function BigNumberCard({ caption, aside, value, line, action }: { caption: string; aside?: string; value: string; line?: string; action?: boolean }) {
  return (
    <section className={`${cardClass} flex flex-col gap-2 p-4`} aria-label={caption}>
      <p className="flex justify-between gap-3 text-sm font-semibold text-ink-muted">
        <span>{caption}</span>
        {aside ? <span className="truncate">{aside}</span> : null}
      </p>
      <p className="text-4xl font-bold tabular-nums">{value}</p>
      {line ? <p className="text-sm text-ink-muted">{line}</p> : null}
      {action ? <AttendanceLink /> : null}
    </section>
  );
}

function RecordCard({ snapshot, record, zone }: { snapshot: TodaySnapshot; record: AttendanceRecord; zone: string }) {
  const branch = snapshot.branch?.name;
  const location =
    record.clockInDistanceM !== null && branch
      ? `${record.clockInGeofenceOk ? t('attendance.locationFits') : t('attendance.home.outsideArea')} · ${Math.round(record.clockInDistanceM)} m ${t('attendance.home.from')} ${branch}`
      : null;
  return (
    <section className={clsx('flex flex-col gap-1 rounded-2xl p-4', TONE_CLASSES[recordTone(record)].tile)} aria-label={statusLabel(record.status)}>
      <p className="font-semibold">{statusLabel(record.status)}</p>
      <p className="text-sm">{t('attendance.tileIn')}</p>
      <p className="text-4xl font-bold tabular-nums">{formatTime(record.clockInAt, zone)}</p>
      {location ? <p className="text-sm">{location}</p> : null}
      {record.clockOutAt ? (
        <p className="text-sm">
          {t('attendance.tileOut')} {formatTime(record.clockOutAt, zone)}
        </p>
      ) : null}
    </section>
  );
}

export function TodayAttendanceCard({ today, zone: organizationZone }: TodayAttendanceCardProps) {
  const mode = useLayoutMode();
  const snapshot = today.data;
  const zone = snapshot?.branch?.timezone || organizationZone;
  if (mode === 'sidebar') return <SidebarRow today={today} zone={zone} />;
  if (today.isPending) return <BigNumberCard caption={t('common.loading')} value="--:--" />;
  if (today.isError || !snapshot) return <BigNumberCard caption={t('common.errorTitle')} value="--:--" action />;
  const record = snapshot.record;
  if (!record) {
    const hours = hoursRangeLabel(snapshot.branch?.rule?.windows ?? []);
    return (
      <BigNumberCard
        caption={t('attendance.home.notClockedIn')}
        aside={snapshot.branch?.name}
        value={snapshot.evaluation?.localTime.slice(0, 5) ?? '--:--'}
        line={hours ? `${t('attendance.workHours')} ${hours}` : undefined}
        action
      />
    );
  }
  if (isStaleOpenDay(snapshot, snapshot.evaluation?.localDate, Date.now())) {
    return (
      <section className={clsx('flex flex-col gap-2 rounded-2xl p-4', TONE_CLASSES.warning.tile)} aria-label={t('attendance.forgotClockOut')}>
        <p className="font-semibold">{t('attendance.forgotClockOut')}</p>
        <p className="text-sm">
          {t('attendance.tileIn')} {formatWeekdayDayMonth(record.localDate)} · {formatTime(record.clockInAt, zone)}
        </p>
        <AttendanceLink clockOutNow />
      </section>
    );
  }
  return <RecordCard snapshot={snapshot} record={record} zone={zone} />;
}
