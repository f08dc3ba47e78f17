// After a 409 for a replayed action: does the service already hold this very
// action (an earlier send went through but its answer was lost), so the entry
// can go? Anything short of a clear yes keeps the entry for the user.
import { localDateOf, readInstant } from '../../core/datetime';
import type { QueueEntry } from './queue-entry';

const NON_ATTENDANCE = new Set(['absent', 'leave', 'sick', 'permission', 'holiday']);

/** The parts of the today snapshot the question reads. */
export interface ConflictSnapshot {
  record: {
    employeeId: string;
    localDate: string;
    status: string;
    clockInAt: string | null;
    clockOutAt: string | null;
  } | null;
  branch?: { timezone?: string | null } | null;
}

export function serviceHoldsAction(entry: QueueEntry, snapshot: ConflictSnapshot | null | undefined): boolean {
  const record = snapshot?.record;
  if (!record || record.employeeId !== entry.employeeId) return false;
  if (entry.eventType === 'clock_in') {
    // The entry's own day, not today: an earlier day's clock-in is not held
    // just because today is clocked in.
    const zone = snapshot?.branch?.timezone;
    const entryDate = zone ? localDateOf(entry.deviceAt, zone) : undefined;
    return (
      Boolean(record.clockInAt) &&
      entryDate !== undefined &&
      record.localDate === entryDate &&
      !NON_ATTENDANCE.has(record.status)
    );
  }
  const sentAt = readInstant(entry.deviceAt);
  const clockedInAt = readInstant(record.clockInAt);
  return Boolean(record.clockOutAt) && sentAt !== undefined && clockedInAt !== undefined && sentAt >= clockedInAt;
}
