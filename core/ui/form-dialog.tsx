// A small form in a dialog (a sheet on the phone frame): its fields, "Tutup"
// and the submit button. While the request runs the dialog cannot be closed
// and the submit button reads "Memuat…"; Enter in a field submits.
import type { ReactNode } from 'react';
import { t } from '../catalogue/translate';
import { useLayout } from '../layout';
import { Button } from './button';
import { SheetOrDialog } from './sheet-or-dialog';

export interface FormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: string;
  /** A sentence under the title, shown and read with it. */
  description?: string;
  submitLabel: string;
  onSubmit: () => void;
  /** The request is running: the dialog stays open and nothing submits again. */
  sending: boolean;
  /** False keeps the submit button disabled (an incomplete form). */
  canSubmit?: boolean;
  destructive?: boolean;
  /** The dismissing button's text; "Tutup" unless given. */
  closeLabel?: string;
  children?: ReactNode;
}

export function FormDialog({
  open,
  onOpenChange,
  title,
  description,
  submitLabel,
  onSubmit,
  sending,
  canSubmit = true,
  destructive = false,
  closeLabel = t('common.close'),
  children,
}: FormDialogProps) {
  const { wide } = useLayout();
  return (
    <SheetOrDialog
      open={open}
      onOpenChange={onOpenChange}
      title={title}
      {...(description ? { description, showDescription: true } : {})}
      variant={wide ? 'dialog' : 'sheet'}
      locked={sending}
    >
      <form
        noValidate
        className="flex flex-col gap-4 px-1"
        onSubmit={(event) => {
          event.preventDefault();
          if (!sending && canSubmit) onSubmit();
        }}
      >
        {children}
        <div className="flex flex-col-reverse gap-2 sm:flex-row sm:justify-end">
          <Button variant="outline" disabled={sending} onClick={() => onOpenChange(false)}>
            {closeLabel}
          </Button>
          <Button type="submit" variant={destructive ? 'danger' : 'primary'} busy={sending} disabled={!canSubmit}>
            {submitLabel}
          </Button>
        </div>
      </form>
    </SheetOrDialog>
  );
}
