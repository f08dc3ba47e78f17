// One modal surface for choosers and forms: a bottom sheet on the phone
// frame, a centred dialog elsewhere. Radix keeps focus inside, closes on
// Escape and gives focus back to the opener. A locked surface (a form that
// is sending) ignores Escape, outside clicks and its close button.
import { Dialog } from 'radix-ui';
import { X } from 'lucide-react';
import clsx from 'clsx';
import { useLayoutEffect, useRef, type ReactNode } from 'react';
import { t } from '../catalogue/translate';

export interface SheetOrDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: string;
  /** Read by screen readers only unless `showDescription`; the lists speak for themselves visually. */
  description?: string;
  showDescription?: boolean;
  variant: 'sheet' | 'dialog';
  /** Keeps the surface open whatever the user does, while a request runs. */
  locked?: boolean;
  children: ReactNode;
}

export function SheetOrDialog({ open, onOpenChange, title, description, variant, locked = false, showDescription = false, children }: SheetOrDialogProps) {
  const sheet = variant === 'sheet';
  // Opened from code rather than a Radix trigger, so remember who had focus
  // to give it back on close.
  const opener = useRef<HTMLElement | null>(null);
  useLayoutEffect(() => {
    if (open) opener.current = document.activeElement instanceof HTMLElement ? document.activeElement : null;
  }, [open]);
  return (
    <Dialog.Root open={open} onOpenChange={(next) => {
        if (next || !locked) onOpenChange(next);
      }}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-40 bg-slate-950/40 backdrop-blur-[2px]" />
        <Dialog.Content
          {...(description ? {} : { 'aria-describedby': undefined })}
          onEscapeKeyDown={(event) => {
            if (locked) event.preventDefault();
          }}
          onInteractOutside={(event) => {
            if (locked) event.preventDefault();
          }}
          onCloseAutoFocus={(event) => {
            event.preventDefault();
            if (opener.current?.isConnected) opener.current.focus();
          }}
          className={clsx(
            'fixed z-50 bg-surface text-ink shadow-2xl ring-1 ring-line outline-none',
            sheet
              ? 'inset-x-0 bottom-0 max-h-[92dvh] overflow-y-auto rounded-t-3xl px-4 pt-2 pb-[max(1rem,env(safe-area-inset-bottom))]'
              : 'top-1/2 left-1/2 max-h-[calc(100dvh-2rem)] w-[calc(100vw-2rem)] max-w-[360px] -translate-x-1/2 -translate-y-1/2 overflow-y-auto rounded-2xl p-4',
          )}
        >
          {sheet && <div aria-hidden className="mx-auto mb-3 h-1.5 w-10 rounded-full bg-line" />}
          <div className="mb-3 flex items-center justify-between gap-3 px-1">
            <Dialog.Title className="text-lg font-semibold tracking-tight">{title}</Dialog.Title>
            <Dialog.Close
              aria-label={t('common.close')}
              disabled={locked}
              className="-mr-1 grid size-9 place-items-center rounded-full text-ink-muted hover:bg-surface-muted hover:text-ink disabled:opacity-40 disabled:hover:bg-transparent"
            >
              <X aria-hidden className="size-5" />
            </Dialog.Close>
          </div>
          {description ? (
            <Dialog.Description className={showDescription ? 'mb-4 px-1 text-[15px] text-ink-muted' : 'sr-only'}>
              {description}
            </Dialog.Description>
          ) : null}
          {children}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
