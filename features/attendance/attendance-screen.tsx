// "Absen": the signed-in employee's day with the one clock button, and their
// recent history. Clocking needs the phone's native host; elsewhere the day
// and history still show.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import { Loader2, MapPinOff } from 'lucide-react';
import { useEffect } from 'react';
import { toast } from 'sonner';
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { PhotoCaptureSheet } from '../../core/device/photo-capture-sheet';
import { isMobileHost, positionReader } from '../../core/device/position-reader';
import { formatWeekdayDayMonth, hoursRangeLabel } from '../../core/datetime';
import { Screen } from '../../core/frame/screen';
import { invalidateKeys } from '../../core/invalidate';
import { activeMembership } from '../../core/me';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { buttonClass, cardClass } from '../../core/ui/styles';
import { TonePill } from '../../core/ui/tone-pill';
import { attendanceKeys, queueListQuery, todayQuery, type TodaySnapshot } from './api';
import { AttendanceHistory } from './attendance-history';
import { AttendanceStatusPill } from './attendance-status-pill';
import { ClockSavedScreen } from './clock-saved-screen';
import { clockAbility, isStaleOpenDay, locationLine, type ClockAbility } from './clock-rules';
import { dayTime } from './day-format';
import { discard, type QueueEntryView } from './offline-queue';
import { QueueCards } from './queue-cards';
import { useClockFlow, type ClockFlow } from './use-clock-flow';
import { useQueueReplay } from './use-queue-replay';

function LocationPanel({ disabled, onRetry }: { disabled: boolean; onRetry: () => void }) {
  return (
    <section className={`${cardClass} flex flex-col items-center gap-3 p-6 text-center`} aria-label={t('attendance.locationPanel.title')}>
      <MapPinOff aria-hidden className="size-10 text-warning" />
      <h2 className="text-lg font-bold">{t('attendance.locationPanel.title')}</h2>
      <p className="text-sm text-ink-muted">{t('attendance.locationPanel.text')}</p>
      <Button onClick={onRetry} disabled={disabled}>
        {t('attendance.locationPanel.retry')}
      </Button>
      <p className="text-xs text-ink-faint">{t('attendance.locationPanel.footnote')}</p>
    </section>
  );
}

function Tile({ label, value }: { label: string; value: string }) {
  return (
    <div className="flex flex-1 flex-col rounded-xl border border-line bg-surface-muted px-4 py-3">
      <span className="text-xs font-semibold text-ink-muted">{label}</span>
      <span className="text-2xl font-bold tabular-nums">{value}</span>
    </div>
  );
}

interface TodayCardProps {
  snapshot: TodaySnapshot | undefined;
  loading: boolean;
  failed: boolean;
  zone: string;
  queue: readonly QueueEntryView[];
  notes: { text: string; error?: boolean }[];
  ability: ClockAbility;
  flow: ClockFlow;
  syncing: boolean;
}

function TodayCard({ snapshot, loading, failed, zone, queue, notes, ability, flow, syncing }: TodayCardProps) {
  const record = snapshot?.record ?? null;
  const evaluation = snapshot?.evaluation ?? null;
  const date = record?.localDate ?? evaluation?.localDate;
  const dateLine = [date ? formatWeekdayDayMonth(date) : null, snapshot?.branch?.name].filter(Boolean).join(' · ');
  const queuedIn = queue.find((entry) => entry.eventType === 'clock_in');
  const stale = isStaleOpenDay(snapshot, evaluation?.localDate, Date.now());
  const hours = hoursRangeLabel(snapshot?.branch?.rule?.windows ?? []);
  const next = ability.next;
  const possible = next === 'clock_in' ? ability.canClockIn : ability.canClockOut;
  const label = flow.locating
    ? t('attendance.locating')
    : flow.persisting
      ? t('attendance.saving')
      : t(next === 'clock_in' ? 'attendance.clockIn' : 'attendance.clockOut');

  let pill: React.ReactNode = null;
  if (stale) pill = <TonePill tone="warning">{t('attendance.forgotClockOut')}</TonePill>;
  else if (record) pill = <AttendanceStatusPill status={record.status} />;
  else if (queuedIn) pill = <TonePill tone="neutral">{t('attendance.waiting')}</TonePill>;
  else if (!loading) pill = <TonePill tone="neutral">{t('attendance.notYet')}</TonePill>;

  return (
    <section className={`${cardClass} flex flex-col gap-4 p-4`} aria-label={t('attendance.title')} aria-busy={loading || undefined}>
      <div className="flex items-center justify-between gap-3">
        <p className="min-w-0 truncate font-semibold">{dateLine || (failed ? '' : t('common.loading'))}</p>
        {pill}
      </div>
      <div className="flex gap-3">
        <Tile label={t('attendance.tileIn')} value={dayTime(record?.clockInAt ?? queuedIn?.deviceAt, zone, record?.localDate)} />
        <Tile label={t('attendance.tileOut')} value={dayTime(record?.clockOutAt, zone, record?.localDate)} />
      </div>
      {hours ? (
        <p className="text-sm text-ink-muted">
          {t('attendance.workHours')} {hours}
        </p>
      ) : null}
      {notes.length > 0 ? (
        <ul className="flex flex-col gap-1 text-sm">
          {notes.map((note) => (
            <li key={note.text} className={note.error ? 'text-danger' : 'text-ink-muted'} role={note.error ? 'alert' : undefined}>
              {note.text}
            </li>
          ))}
        </ul>
      ) : null}
      <button
        type="button"
        className={`${buttonClass('primary')} w-full`}
        disabled={!possible || flow.busy || syncing}
        aria-busy={flow.locating || flow.persisting || syncing || undefined}
        onClick={() => flow.start(next)}
      >
        {flow.locating || flow.persisting || syncing ? <Loader2 aria-hidden className="size-4 animate-spin" /> : null}
        {label}
      </button>
    </section>
  );
}

export function AttendanceScreen() {
  const client = useQueryClient();
  const me = useMe();
  const today = useQuery(todayQuery());
  const snapshot = today.data;
  const zone = snapshot?.branch?.timezone || activeMembership(me)?.organization.timezone || '';
  const employee = snapshot?.employee ?? me.employee;
  const employeeId = employee?.id ?? null;
  const organizationId = me.activeOrganizationId;
  const queue = useQuery(queueListQuery(organizationId, employeeId));
  const entries = queue.data ?? [];
  const replay = useQueueReplay(organizationId, employeeId);
  const flow = useClockFlow({
    organizationId,
    employeeId,
    openRecordBranchId: snapshot?.record?.branchId,
    today: snapshot?.evaluation?.localDate,
    zone: snapshot?.branch?.timezone,
    markSyncing: replay.markSyncing,
  });
  const mobile = isMobileHost();
  const mayClockIn = can(me, 'attendance.clock_in');
  const mayClockOut = can(me, 'attendance.clock_out');

  const ability = clockAbility({
    mobileHost: mobile,
    hasEmployee: employee != null,
    employeeActive: employee?.status === 'active',
    snapshotLoading: today.isPending,
    submitting: flow.locating || flow.persisting || replay.syncing,
    sheetOpen: flow.pending !== null,
    mayClockIn,
    mayClockOut,
    open: snapshot?.open ?? false,
    hasRecord: Boolean(snapshot?.record),
    queue: entries,
  });
  const possible = ability.next === 'clock_in' ? ability.canClockIn : ability.canClockOut;
  useEffect(() => {
    if (possible && today.isSuccess) positionReader.warmUp();
  }, [possible, today.isSuccess]);

  const notes: { text: string; error?: boolean }[] = [];
  if (snapshot?.staleOpen?.localDate) notes.push({ text: t('attendance.staleNote') });
  if (flow.errorNote) notes.push({ text: flow.errorNote, error: true });
  if (!mobile && (mayClockIn || mayClockOut)) notes.push({ text: t('device.gps.notMobile') });
  if (!mayClockIn) notes.push({ text: t('attendance.noClockInRight') });
  if (mayClockIn && !employee) notes.push({ text: t('attendance.noEmployee') });
  if (mayClockIn && !mayClockOut) notes.push({ text: t('attendance.noClockOutRight') });
  if (today.isError) notes.push({ text: t('common.errorDescription'), error: true });
  if (entries.some((entry) => entry.eventType === 'clock_in')) notes.push({ text: t('attendance.queuedClockIn') });
  if (entries.some((entry) => entry.eventType === 'clock_out')) notes.push({ text: t('attendance.queuedClockOut') });

  const preview = flow.preview?.evaluation;
  const retry = (entry: QueueEntryView) => {
    if (flow.busy) return;
    toast(t('attendance.queue.card.retryToast'));
    flow.start(entry.eventType, entry);
  };
  const throwAway = (entry: QueueEntryView) => {
    if (flow.busy) return;
    void discard(entry.id)
      .catch((error: unknown) => toast.error(error instanceof Error ? error.message : t('attendance.queue.card.discardFailed')))
      .finally(() => invalidateKeys(client, [attendanceKeys.queueAll]));
  };
  const pendingTitle = t(flow.pending?.action === 'clock_out' ? 'attendance.clockOut' : 'attendance.clockIn');

  return (
    <Screen title={t('attendance.title')}>
      <QueueCards entries={entries} zone={zone} disabled={replay.syncing || flow.busy} onRetry={retry} onDiscard={throwAway} />
      {flow.locationPanel ? (
        <LocationPanel disabled={flow.busy || replay.syncing} onRetry={() => flow.start(ability.next)} />
      ) : (
        <>
          <TodayCard
            snapshot={snapshot}
            loading={today.isPending}
            failed={today.isError}
            zone={zone}
            queue={entries}
            notes={notes}
            ability={ability}
            flow={flow}
            syncing={replay.syncing}
          />
          <AttendanceHistory employeeId={employeeId} today={snapshot?.evaluation?.localDate} zone={zone} />
        </>
      )}
      <PhotoCaptureSheet
        open={flow.pending !== null}
        look="camera"
        title={pendingTitle}
        onCancel={flow.cancelPhoto}
        onConfirm={flow.confirmPhoto}
        submitDisabled={flow.persisting}
        badge={preview ? <AttendanceStatusPill status={preview.status} /> : undefined}
        panel={{
          title: pendingTitle,
          time: preview?.localTime.slice(0, 5) ?? '',
          locationLine: locationLine(preview, t('attendance.locationFits')),
        }}
      />
      <ClockSavedScreen saved={flow.saved} zone={zone} onClose={flow.closeSaved} />
    </Screen>
  );
}
