// The update dialog itself: loaded only once an update is offered, so the
// dialog library stays out of the first screen's download.
import { Dialog, Progress } from 'radix-ui';
import { t } from '../catalogue/translate';
import { focusRing } from '../ui/styles';
import { useUpdateStore, useUpdateView } from './update-context';
import type { UpdateView } from './update-store';

function statusText(view: UpdateView): string {
  if (view.phase === 'failed') return t('update.failed');
  if (view.phase === 'downloading') {
    return view.percent == null ? t('update.downloading') : t('update.downloadingPercent', { percent: view.percent });
  }
  return t('update.intro');
}

const buttonClass = `h-11 flex-1 rounded-xl px-4 font-semibold transition ${focusRing} focus-visible:ring-offset-surface`;

export default function UpdateDialogView() {
  const store = useUpdateStore();
  const view = useUpdateView();
  const downloading = view.phase === 'downloading';
  // While downloading the dialog cannot be closed in any way.
  const hold = (event: Event) => {
    if (downloading) event.preventDefault();
  };
  return (
    <Dialog.Root
      open
      onOpenChange={(next) => {
        if (!next && !downloading) store.dismiss();
      }}
    >
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-40 bg-slate-950/40 backdrop-blur-[2px]" />
        <Dialog.Content
          onEscapeKeyDown={hold}
          onInteractOutside={hold}
          className="fixed top-1/2 left-1/2 z-50 w-[calc(100vw-2rem)] max-w-[400px] -translate-x-1/2 -translate-y-1/2 rounded-2xl bg-surface p-5 text-ink shadow-2xl ring-1 ring-line outline-none"
        >
          <Dialog.Title className="text-lg font-semibold tracking-tight">
            {t('update.title', { version: view.version ?? '' })}
          </Dialog.Title>
          <Dialog.Description className="mt-2 text-sm text-ink-muted tabular" aria-live="polite">
            {statusText(view)}
          </Dialog.Description>
          {downloading ? (
            <Progress.Root
              aria-label={t('update.downloading')}
              value={view.percent ?? null}
              max={100}
              className="mt-4 h-2 overflow-hidden rounded-full bg-surface-muted"
            >
              <Progress.Indicator
                className="h-full bg-primary transition-[width] duration-200"
                style={{ width: `${view.percent ?? 0}%` }}
              />
            </Progress.Root>
          ) : (
            <div className="mt-5 flex gap-3">
              <Dialog.Close className={`${buttonClass} bg-surface-muted text-ink hover:brightness-95`}>
                {t('update.later')}
              </Dialog.Close>
              <button
                type="button"
                onClick={() => void store.install()}
                className={`${buttonClass} bg-primary text-primary-ink shadow-sm hover:brightness-110`}
              >
                {view.phase === 'failed' ? t('common.retry') : t('update.install')}
              </button>
            </div>
          )}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
