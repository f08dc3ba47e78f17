// The question before a destructive or far-reaching action. Two variants
// guard it further: a reason of at least three characters (rejecting,
// cancelling, voiding), or a word typed exactly (deleting an account). The
// typed text is cleared whenever the dialog closes; a refused action keeps
// the dialog open with what was typed.
import { type KeyboardEvent, useState } from 'react';
import { Field } from './field';
import { FormDialog } from './form-dialog';
import { TextArea } from './text-area';
import { TextInput } from './text-input';

export const minReasonLength = 3;
export const maxReasonLength = 500;

export type ConfirmGuard =
  | { kind: 'reason'; label: string; placeholder?: string }
  | { kind: 'typedWord'; word: string; label: string };

export interface ConfirmDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: string;
  text: string;
  confirmLabel: string;
  /** Gets the trimmed reason (empty without the reason variant). */
  onConfirm: (reason: string) => void;
  sending: boolean;
  destructive?: boolean;
  guard?: ConfirmGuard;
  closeLabel?: string;
}

/** Whether the typed text lets the confirmation go ahead. */
export function guardSatisfied(guard: ConfirmGuard | undefined, typed: string): boolean {
  if (!guard) return true;
  if (guard.kind === 'reason') return typed.trim().length >= minReasonLength;
  return typed === guard.word;
}

// A reason is one short paragraph: Enter sends it as in a one-line field
// (the button's rule still applies), Shift+Enter starts a new line.
function submitOnEnter(event: KeyboardEvent<HTMLTextAreaElement>) {
  if (event.key !== 'Enter' || event.shiftKey || event.nativeEvent.isComposing) return;
  event.preventDefault();
  event.currentTarget.form?.requestSubmit();
}

export function ConfirmDialog({ open, onOpenChange, title, text, confirmLabel, onConfirm, sending, destructive, guard, closeLabel }: ConfirmDialogProps) {
  const [typed, setTyped] = useState('');
  // However the dialog closes (by the user, or by the caller after success),
  // it opens empty next time.
  const [wasOpen, setWasOpen] = useState(open);
  if (open !== wasOpen) {
    setWasOpen(open);
    if (!open) setTyped('');
  }
  return (
    <FormDialog
      open={open}
      onOpenChange={onOpenChange}
      title={title}
      description={text}
      submitLabel={confirmLabel}
      onSubmit={() => onConfirm(guard?.kind === 'reason' ? typed.trim() : '')}
      sending={sending}
      canSubmit={guardSatisfied(guard, typed)}
      {...(destructive === undefined ? {} : { destructive })}
      {...(closeLabel === undefined ? {} : { closeLabel })}
    >
      {guard && (
        <Field label={guard.label}>
          {(control) =>
            guard.kind === 'reason' ? (
              <TextArea
                {...control}
                value={typed}
                onChange={(event) => setTyped(event.target.value)}
                onKeyDown={submitOnEnter}
                maxLength={maxReasonLength}
                {...(guard.placeholder ? { placeholder: guard.placeholder } : {})}
                disabled={sending}
              />
            ) : (
              <TextInput
                {...control}
                value={typed}
                onChange={(event) => setTyped(event.target.value)}
                autoComplete="off"
                autoCapitalize="characters"
                spellCheck={false}
                disabled={sending}
              />
            )
          }
        </Field>
      )}
    </FormDialog>
  );
}
