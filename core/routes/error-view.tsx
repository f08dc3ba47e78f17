import { TriangleAlert } from 'lucide-react';
import { t } from '../catalogue/translate';
import { Button } from '../ui/button';

/** The centred failure view of both the route error screen and the render-error boundary. */
export function ErrorView({ onRetry }: { onRetry: () => void }) {
  return (
    <div role="alert" className="flex min-h-full flex-1 items-center justify-center bg-canvas p-6 text-ink">
      <div className="flex max-w-sm flex-col items-center gap-3 text-center">
        <span className="grid size-14 place-items-center rounded-full bg-danger-soft text-danger">
          <TriangleAlert aria-hidden className="size-7" />
        </span>
        <h1 className="text-xl font-semibold tracking-tight">{t('common.errorTitle')}</h1>
        <p className="text-[15px] text-ink-muted">{t('common.errorDescription')}</p>
        <Button onClick={onRetry} className="mt-2 px-6">
          {t('common.retry')}
        </Button>
      </div>
    </div>
  );
}
