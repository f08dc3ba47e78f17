import { TonePill } from '../../core/ui/tone-pill';
import { statusLabel, statusTone } from './kasbon-rules';

/** An advance's status in its tone; `own` takes the own view's tones. */
export function AdvancePill({ status, own }: { status: string; own: boolean }) {
  return <TonePill tone={statusTone(status, own)}>{statusLabel(status)}</TonePill>;
}
