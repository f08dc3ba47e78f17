import clsx from 'clsx';
import type { ComponentPropsWithRef, ReactNode } from 'react';

// The attributes every figure field shares: digits keyboard, nothing that
// would rewrite or underline what was typed, and "done" on the enter key.
export const numericInputAttributes = {
  type: 'text',
  inputMode: 'numeric',
  autoComplete: 'off',
  autoCorrect: 'off',
  autoCapitalize: 'off',
  spellCheck: false,
  enterKeyHint: 'done',
} as const;

export type NumericInputProps = Omit<ComponentPropsWithRef<'input'>, keyof typeof numericInputAttributes | 'size' | 'prefix'>;

const sizes = {
  normal: {
    box: 'h-11 rounded-xl',
    input: 'text-[15px]',
    start: 'ps-11',
    end: 'pe-10',
    adornment: 'text-[15px]',
    startAt: 'start-3.5',
    endAt: 'end-3.5',
  },
  medium: {
    box: 'h-16 rounded-2xl',
    input: 'text-3xl font-semibold tracking-tight',
    start: 'ps-14',
    end: 'pe-12',
    adornment: 'text-lg font-medium',
    startAt: 'start-4',
    endAt: 'end-4',
  },
  large: {
    box: 'h-22 rounded-2xl',
    input: 'text-5xl font-semibold tracking-tight',
    start: 'ps-[4.5rem]',
    end: 'pe-14',
    adornment: 'text-2xl font-medium',
    startAt: 'start-5',
    endAt: 'end-5',
  },
} as const;

export type NumericFieldSize = keyof typeof sizes;

interface NumericFieldProps extends NumericInputProps {
  fieldSize?: NumericFieldSize;
  /** Shown inside the box before the figure ("Rp"). */
  start?: ReactNode;
  /** Shown inside the box after the figure ("%"). */
  end?: ReactNode;
  /** Classes of the outer box; `className` goes to the input itself. */
  boxClassName?: string;
}

/**
 * A one-line figure field in the app's box. The box carries the focus ring
 * (the input's own outline is switched off), and the adornments let clicks
 * through to the input so the whole box is one target.
 */
export function NumericField({ fieldSize = 'normal', start, end, boxClassName, className, style, ...input }: NumericFieldProps) {
  const size = sizes[fieldSize];
  return (
    <div
      className={clsx(
        'relative flex w-full items-center border border-control-line bg-surface shadow-xs transition',
        'focus-within:border-primary focus-within:ring-4 focus-within:ring-primary/20 dark:focus-within:ring-primary/40',
        'has-aria-invalid:border-danger has-aria-invalid:focus-within:border-danger has-aria-invalid:focus-within:ring-danger/20',
        'has-disabled:bg-surface-muted has-disabled:opacity-70',
        size.box,
        boxClassName,
      )}
    >
      {start !== undefined && (
        <span
          aria-hidden
          className={clsx('pointer-events-none absolute select-none text-ink-muted', size.adornment, size.startAt)}
        >
          {start}
        </span>
      )}
      <input
        {...numericInputAttributes}
        {...input}
        style={{ outline: 'none', ...style }}
        className={clsx(
          'tabular h-full w-full min-w-0 rounded-[inherit] bg-transparent text-ink caret-primary placeholder:text-ink-faint',
          'disabled:cursor-not-allowed',
          size.input,
          start !== undefined ? size.start : 'ps-3.5',
          end !== undefined ? size.end : 'pe-3.5',
          className,
        )}
      />
      {end !== undefined && (
        <span aria-hidden className={clsx('pointer-events-none absolute select-none text-ink-muted', size.adornment, size.endAt)}>
          {end}
        </span>
      )}
    </div>
  );
}
