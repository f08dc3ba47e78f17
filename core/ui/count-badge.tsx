// A count in a small round badge; its accessible text says what is counted.
import clsx from 'clsx';

export function CountBadge({ count, label, className }: { count: number; label: string; className?: string }) {
  return (
    <span className={clsx('inline-flex h-6 min-w-6 shrink-0 items-center justify-center rounded-full bg-primary px-2 text-xs font-semibold tabular-nums text-primary-ink', className)}>
      <span aria-hidden>{count}</span>
      <span className="sr-only">{label}</span>
    </span>
  );
}
