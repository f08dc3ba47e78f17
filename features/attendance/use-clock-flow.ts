// The clock flow of the attendance screen: locate (position, then the
// service's verdict), take a selfie when the rule asks for one, then send.
// Locating, the open capture sheet and sending each make the screen busy; a
// start while busy does nothing.
import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useRef, useState } from 'react';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { GpsError, positionReader, type PositionReading } from '../../core/device/position-reader';
import { failureText } from '../../core/http';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import {
  afterClockAction,
  fetchClockPreview,
  newActionKey,
  sendClockAction,
  type AttendanceRecord,
  type ClockPreview,
} from './api';
import { blockingReason, selfieRequired } from './clock-rules';
import { isNetworkFailure, photoChecksum } from './offline-queue';
import type { ClockEventType } from './queue-entry';

export interface PendingCapture {
  action: ClockEventType;
  reading: PositionReading;
}

export interface SavedAction {
  action: ClockEventType;
  record: AttendanceRecord;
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
  start: (action: ClockEventType) => void;
  confirmPhoto: (photo: Blob) => void;
  cancelPhoto: () => void;
  closeSaved: () => void;
}

export function useClockFlow(openRecordBranchId: string | null | undefined): ClockFlow {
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
  const busy = locating || pending !== null || latch.busy;

  const persist = useCallback(
    (action: ClockEventType, reading: PositionReading, photo: Blob | null) =>
      latch.run(async () => {
        try {
          const record = await sendClockAction(action, {
            ...reading,
            deviceAt: new Date().toISOString(),
            idempotencyKey: newActionKey(),
            photoChecksum: photo ? await photoChecksum(photo) : null,
            selfie: photo,
          });
          setPreview(null);
          setSaved({ action, record });
          void afterClockAction(client, action, record);
        } catch (error) {
          toast.error(failureText(error, t('attendance.saveFailed')));
        }
      }),
    [client, latch],
  );

  const start = useCallback(
    (action: ClockEventType) => {
      if (locatingNow.current || pending !== null || latch.busy) return;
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
    cancelPhoto: () => setPending(null),
    closeSaved: () => setSaved(null),
  };
}
