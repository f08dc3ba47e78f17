// A part of a screen that failed to load: the screen's own failure text and,
// when the query can be run again, the button "Coba lagi".
import clsx from 'clsx';
import { TriangleAlert } from 'lucide-react';
import { t } from '../catalogue/translate';
import { Button } from './button';

export interface ErrorStateProps {
  message: string;
  /** Usually the failed query's `refetch`. */
  onRetry?: () => void;
  className?: string;
}

export function ErrorState({ message, onRetry, className }: ErrorStateProps) {
  return (
    <div role="alert" className={clsx('flex flex-col items-center gap-3 px-6 py-8 text-center', className)}>
      <TriangleAlert aria-hidden className="size-6 text-danger" />
      <p className="max-w-sm text-[15px] text-ink">{message}</p>
      {onRetry && (
        <Button variant="outline" size="compact" onClick={onRetry}>
          {t('common.retry')}
        </Button>
      )}
    </div>
  );
}
