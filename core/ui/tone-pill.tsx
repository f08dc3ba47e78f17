import clsx from 'clsx';
import type { ReactNode } from 'react';
import { TONE_CLASSES, type Tone } from '../tones';

/** A small rounded status label in one of the shared tones. */
export function TonePill({ tone, children, className }: { tone: Tone; children: ReactNode; className?: string }) {
  return (
    <span
      className={clsx(
        'inline-flex h-6 shrink-0 items-center rounded-full px-2.5 text-xs font-semibold whitespace-nowrap',
        TONE_CLASSES[tone].pill,
        className,
      )}
    >
      {children}
    </span>
  );
}
