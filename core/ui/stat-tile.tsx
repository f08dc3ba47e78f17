// A small figure with its label: a count, an amount or a time, with a line
// beneath it. While its data loads it shows a loading bar; with `to` (or
// `onClick`) the whole tile is a link.
import { Link } from '@tanstack/react-router';
import clsx from 'clsx';
import type { ReactNode } from 'react';
import { t } from '../catalogue/translate';
import { TONE_CLASSES, type Tone } from '../tones';
import { focusRing } from './styles';

export interface StatTileProps {
  label: string;
  value: ReactNode;
  /** What stands under the value (a pill, a hint). */
  detail?: ReactNode;
  loading?: boolean;
  /** An address the tile opens, with the link's accessible name. */
  link?: { to: string; search?: Record<string, string>; label: string };
  compact?: boolean;
  /** Colours the value; neutral by default. */
  tone?: Tone;
  className?: string;
}

export function StatTile({ label, value, detail, loading = false, link, compact = false, tone, className }: StatTileProps) {
  const body = (
    <>
      <span className="text-[13px] font-medium text-ink-muted">{label}</span>
      {loading ? (
        <span role="status" aria-label={t('common.loading')} className="my-2 block h-1.5 w-2/3 animate-pulse rounded-full bg-surface-muted" />
      ) : (
        <span className={clsx('font-semibold tracking-tight tabular-nums', compact ? 'text-lg' : 'text-xl', tone && tone !== 'neutral' && TONE_CLASSES[tone].text)}>
          {value}
        </span>
      )}
      {detail ? <span className="text-[13px] text-ink-muted">{detail}</span> : null}
    </>
  );
  const box = clsx('flex min-w-0 flex-col gap-1 rounded-2xl border border-line bg-surface', compact ? 'p-3' : 'p-4', className);
  if (link) {
    return (
      <Link to={link.to as never} search={(link.search ?? {}) as never} aria-label={link.label} className={clsx(box, 'hover:bg-surface-muted', focusRing)}>
        {body}
      </Link>
    );
  }
  return <div className={box}>{body}</div>;
}
