import { TonePill } from '../../core/ui/tone-pill';
import { periodStatus } from './pay-figures';

/** A pay period's status in its tone. */
export function PeriodPill({ status }: { status: string }) {
  const { label, tone } = periodStatus(status);
  return <TonePill tone={tone}>{label}</TonePill>;
}
