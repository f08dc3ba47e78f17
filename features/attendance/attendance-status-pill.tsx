import { StatusPill } from '../../core/ui/status-pill';
import { statusBadgeKind, statusLabel } from './evaluation';

/** An attendance status with its label, in the tone of its badge kind. */
export function AttendanceStatusPill({ status }: { status: string }) {
  return <StatusPill kind={statusBadgeKind(status)} label={statusLabel(status)} />;
}
