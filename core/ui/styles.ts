// Class lists shared by the widgets and the frames, so every control looks
// and focuses alike.
export const focusRing =
  'outline-none focus-visible:ring-2 focus-visible:ring-focus focus-visible:ring-offset-2 focus-visible:ring-offset-canvas';

/** The box of every one-line text control (text, select, time). */
export const inputBoxClass =
  'h-11 w-full rounded-xl border border-line bg-surface px-3.5 text-[15px] text-ink shadow-xs outline-none transition ' +
  'placeholder:text-ink-faint focus-visible:border-primary focus-visible:ring-4 focus-visible:ring-primary/20 ' +
  'aria-invalid:border-danger aria-invalid:focus-visible:ring-danger/20 ' +
  'disabled:cursor-not-allowed disabled:bg-surface-muted disabled:opacity-70';

export const iconButtonClass = `grid size-10 shrink-0 place-items-center rounded-full text-ink-muted transition-colors hover:bg-surface-muted hover:text-ink ${focusRing}`;

/** A full-width list row (link or button) inside a card. */
export const rowClass = `flex min-h-14 w-full items-center gap-3 px-4 py-3 text-left transition-colors hover:bg-surface-muted ${focusRing} focus-visible:ring-inset focus-visible:ring-offset-0`;

const buttonBase = `inline-flex items-center justify-center gap-2 rounded-xl font-semibold transition disabled:cursor-not-allowed disabled:opacity-55 ${focusRing}`;

export const buttonSizes = {
  normal: 'h-11 px-4 text-[15px]',
  compact: 'h-9 px-3 text-sm',
} as const;

export const buttonVariants = {
  primary: 'bg-primary text-primary-ink shadow-sm hover:brightness-110 active:brightness-95 disabled:hover:brightness-100',
  danger: 'bg-danger text-white shadow-sm hover:brightness-110 active:brightness-95 disabled:hover:brightness-100',
  outline: 'border border-line bg-surface text-ink shadow-xs hover:bg-surface-muted',
  text: 'text-primary hover:bg-primary-soft',
  dangerText: 'text-danger hover:bg-danger-soft',
} as const;

export type ButtonVariant = keyof typeof buttonVariants;
export type ButtonSize = keyof typeof buttonSizes;

export function buttonClass(variant: ButtonVariant = 'primary', size: ButtonSize = 'normal'): string {
  return `${buttonBase} ${buttonSizes[size]} ${buttonVariants[variant]}`;
}

export const cardClass = 'overflow-hidden rounded-2xl border border-line bg-surface';
