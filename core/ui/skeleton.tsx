// Grey placeholders in the shape of what is loading. The container announces
// "Memuat…" once; the blocks themselves are hidden from assistive technology.
import clsx from 'clsx';
import { t } from '../catalogue/translate';
import { cardClass } from './styles';

/** One pulsing block; size it with classes. */
export function Skeleton({ className }: { className?: string }) {
  return <span aria-hidden className={clsx('block animate-pulse rounded-md bg-surface-muted', className)} />;
}

/** A card of list rows while a list loads. */
export function SkeletonRows({ count, className }: { count: number; className?: string }) {
  return (
    <div role="status" aria-label={t('common.loading')} className={clsx(cardClass, 'divide-y divide-line', className)}>
      {Array.from({ length: count }, (_, index) => (
        <div key={index} className="flex min-h-14 items-center gap-3 px-4 py-3">
          <Skeleton className="size-9 rounded-full" />
          <div className="flex flex-1 flex-col gap-2">
            <Skeleton className="h-3.5 w-2/5" />
            <Skeleton className="h-3 w-3/5" />
          </div>
        </div>
      ))}
    </div>
  );
}

/** A whole screen while its record loads: a heading and two cards. */
export function PageSkeleton({ className }: { className?: string }) {
  return (
    <div role="status" aria-label={t('common.loading')} className={clsx('flex flex-col gap-4', className)}>
      <Skeleton className="h-7 w-1/3" />
      <Skeleton className="h-32 w-full rounded-2xl" />
      <Skeleton className="h-48 w-full rounded-2xl" />
    </div>
  );
}
