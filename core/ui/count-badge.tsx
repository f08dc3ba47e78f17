// A count in a small round badge; its accessible text says what is counted.
import clsx from 'clsx';

export type CountBadgeLook = 'solid' | 'plain';

const looks: Record<CountBadgeLook, string> = {
  solid: 'bg-primary text-primary-ink',
  /** On a coloured chip. */
  plain: 'bg-surface text-ink',
};

export function CountBadge({ count, label, look = 'solid' }: { count: number; label: string; look?: CountBadgeLook }) {
  return (
    <span className={clsx('inline-flex h-6 min-w-6 shrink-0 items-center justify-center rounded-full px-2 text-xs font-semibold tabular-nums', looks[look])}>
      <span aria-hidden>{count}</span>
      <span className="sr-only">{label}</span>
    </span>
  );
}
