// A status shown as a pill whose tone follows its badge kind, the same
// everywhere a status of a day, a request or a period is listed.
import type { Tone } from '../tones';
import { TonePill } from './tone-pill';

export type BadgeKind = 'hadir' | 'terlambat' | 'izin' | 'alpha' | 'pending';

export const BADGE_TONES: Record<BadgeKind, Tone> = {
  hadir: 'success',
  terlambat: 'warning',
  izin: 'primary',
  alpha: 'danger',
  pending: 'neutral',
};

export function StatusPill({ kind, label, className }: { kind: BadgeKind; label: string; className?: string }) {
  return (
    <TonePill tone={BADGE_TONES[kind]} className={className}>
      {label}
    </TonePill>
  );
}
