// A figure with its label on a small card in one of the shared tones: the
// period total, a count, one payment type's sum.
import clsx from 'clsx';
import type { ReactNode } from 'react';
import { TONE_CLASSES, type Tone } from '../tones';

export interface StatTileProps {
  label: string;
  value: ReactNode;
  /** A line under the figure ("12 tercatat"). */
  detail?: ReactNode;
  tone?: Tone;
  /** The figure in large type (the card that leads a row of tiles). */
  large?: boolean;
  className?: string;
}

export function StatTile({ label, value, detail, tone = 'neutral', large = false, className }: StatTileProps) {
  return (
    <div role="group" aria-label={label} className={clsx('flex min-w-0 flex-col gap-1 rounded-2xl p-4', TONE_CLASSES[tone].tile, className)}>
      <span aria-hidden className="truncate text-sm font-medium">{label}</span>
      <span className={clsx('truncate font-bold tracking-tight tabular-nums', large ? 'text-3xl' : 'text-xl')}>{value}</span>
      {detail ? <span className="truncate text-sm">{detail}</span> : null}
    </div>
  );
}
