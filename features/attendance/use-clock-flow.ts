// The clock flow of the attendance screen: locate (position, then the
// service's verdict), take a selfie when the rule asks for one, then persist
// (sent, or kept in the offline queue when the network is down). Locating,
// the open capture sheet and persisting each make the screen busy; a start
// while busy does nothing.
import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useRef, useState } from 'react';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { GpsError, positionReader, type PositionReading } from '../../core/device/position-reader';
import { systemNotifications } from '../../core/device/system-notifications';
import { failureText } from '../../core/http';
import { invalidateKeys } from '../../core/invalidate';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import {
  afterClockAction,
  attendanceKeys,
  fetchClockPreview,
  sendClockAction,
  type AttendanceRecord,
  type ClockPreview,
} from './api';
import { blockingReason, selfieRequired } from './clock-rules';
import { isNetworkFailure, OfflineQueueError, SessionMovedError } from './offline-queue';
import { persistClockAction } from './persist-clock-action';
import type { ClockEventType, QueueEntryView } from './queue-entry';
import { clockQueueSender } from './queue-sender';

export interface PendingCapture {
  action: ClockEventType;
  reading: PositionReading;
}

export interface SavedAction {
  action: ClockEventType;
  record: AttendanceRecord;
}

/** Where the flow's actions belong and the day they are taken on, from the screen. */
export interface ClockFlowContext {
  organizationId: string | null | undefined;
  employeeId: string | null | undefined;
  /** Branch of the open record: a clock-out's verdict is asked for there. */
  openRecordBranchId: string | null | undefined;
  today: string | null | undefined;
  zone: string | null | undefined;
  /** Told while the queue is replayed ahead of a clock-out. */
  markSyncing: (syncing: boolean) => void;
}

export interface ClockFlow {
  locating: boolean;
  persisting: boolean;
  busy: boolean;
  errorNote: string | null;
  preview: ClockPreview | null;
  pending: PendingCapture | null;
  locationPanel: boolean;
  saved: SavedAction | null;
  /** Starts the flow for an action; a queue entry given becomes the retry target. */
  start: (action: ClockEventType, retryTarget?: QueueEntryView) => void;
  confirmPhoto: (photo: Blob) => void;
  cancelPhoto: () => void;
  closeSaved: () => void;
}

const queuedToast: Record<ClockEventType, 'attendance.queue.queuedClockIn' | 'attendance.queue.queuedClockOut'> = {
  clock_in: 'attendance.queue.queuedClockIn',
  clock_out: 'attendance.queue.queuedClockOut',
};

export function useClockFlow(context: ClockFlowContext): ClockFlow {
  const { openRecordBranchId } = context;
  const client = useQueryClient();
  const latch = useBusyLatch();
  const [locating, setLocating] = useState(false);
  const [errorNote, setErrorNote] = useState<string | null>(null);
  const [preview, setPreview] = useState<ClockPreview | null>(null);
  const [pending, setPending] = useState<PendingCapture | null>(null);
  const [locationPanel, setLocationPanel] = useState(false);
  const [saved, setSaved] = useState<SavedAction | null>(null);
  // Read synchronously, so two presses within one render start one flow.
  const locatingNow = useRef(false);
  const retryTarget = useRef<QueueEntryView | null>(null);
  // Read when the persist starts: the scope and day the screen shows then, not
  // those of the render that made the callback.
  const latest = useRef(context);
  latest.current = context;
  const busy = locating || pending !== null || latch.busy;

  const persist = useCallback(
    (action: ClockEventType, reading: PositionReading, photo: Blob | null) =>
      latch.run(async () => {
        const { organizationId, employeeId, today, zone, markSyncing } = latest.current;
        try {
          const outcome = await persistClockAction(
            { action, reading, photo, retryTarget: retryTarget.current, organizationId, employeeId, today, zone },
            { send: sendClockAction, sender: clockQueueSender, onSyncing: markSyncing },
          );
          setPreview(null);
          retryTarget.current = null;
          if (outcome.kind === 'queued') {
            void invalidateKeys(client, [attendanceKeys.queueAll]);
            toast.success(t(queuedToast[action]));
            return;
          }
          setSaved({ action, record: outcome.record });
          void afterClockAction(client, action, outcome.record);
          // Granted, the fresh day sets the clock-out reminder.
          if (action === 'clock_in') {
            void systemNotifications.afterPermission(() => client.invalidateQueries({ queryKey: attendanceKeys.today }));
          }
        } catch (error) {
          if (error instanceof SessionMovedError) return;
          if (error instanceof OfflineQueueError) toast.error(error.message);
          else toast.error(failureText(error, t('attendance.saveFailed')));
        }
      }),
    [client, latch],
  );

  const start = useCallback(
    (action: ClockEventType, target?: QueueEntryView) => {
      if (locatingNow.current || pending !== null || latch.busy) return;
      retryTarget.current = target ?? null;
      locatingNow.current = true;
      setLocating(true);
      setErrorNote(null);
      setPreview(null);
      void (async () => {
        try {
          const reading = await positionReader.read();
          let answer: ClockPreview | undefined;
          try {
            answer = await fetchClockPreview({
              branchId: action === 'clock_out' ? openRecordBranchId : undefined,
              ...reading,
            });
          } catch (error) {
            if (!isNetworkFailure(error)) throw error;
          }
          setLocationPanel(false);
          if (!answer) {
            toast(t('attendance.noSignal'));
            setPending({ action, reading });
            return;
          }
          setPreview(answer);
          const reason = blockingReason(action, answer.evaluation);
          if (reason) {
            positionReader.forget();
            setErrorNote(reason);
            return;
          }
          if (selfieRequired(answer.branch?.rule)) setPending({ action, reading });
          else void persist(action, reading, null);
        } catch (error) {
          setPending(null);
          if (error instanceof GpsError && error.code === 'permission_denied') {
            setLocationPanel(true);
          } else if (error instanceof GpsError) {
            setLocationPanel(false);
            setErrorNote(error.message);
          } else {
            setLocationPanel(false);
            toast.error(failureText(error, t('attendance.gpsFailed')));
          }
        } finally {
          locatingNow.current = false;
          setLocating(false);
        }
      })();
    },
    [latch.busy, openRecordBranchId, pending, persist],
  );

  const confirmPhoto = useCallback(
    (photo: Blob) => {
      if (!pending) return;
      setPending(null);
      void persist(pending.action, pending.reading, photo);
    },
    [pending, persist],
  );

  return {
    locating,
    persisting: latch.busy,
    busy,
    errorNote,
    preview,
    pending,
    locationPanel,
    saved,
    start,
    confirmPhoto,
    cancelPhoto: () => {
      retryTarget.current = null;
      setPending(null);
    },
    closeSaved: () => setSaved(null),
  };
}
