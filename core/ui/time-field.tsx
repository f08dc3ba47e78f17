// A time of day typed as HH:MM. A text field with a digits keyboard rather
// than the browser's time picker, which differs between web views and
// hides what was typed; the mask puts the colon in.
import clsx from 'clsx';
import type { ComponentPropsWithRef } from 'react';
import { maskClockTimeInput, padClockTimeInput } from '../clock-time';
import { inputBoxClass } from './styles';

export interface TimeFieldProps extends Omit<ComponentPropsWithRef<'input'>, 'value' | 'onChange' | 'type'> {
  value: string;
  onValueChange: (value: string) => void;
}

export function TimeField({ value, onValueChange, onBlur, className, ...input }: TimeFieldProps) {
  return (
    <input
      type="text"
      inputMode="numeric"
      autoComplete="off"
      spellCheck={false}
      placeholder="HH:MM"
      maxLength={5}
      value={value}
      onChange={(event) => onValueChange(maskClockTimeInput(event.target.value))}
      onBlur={(event) => {
        const padded = padClockTimeInput(value);
        if (padded !== value) onValueChange(padded);
        onBlur?.(event);
      }}
      className={clsx(inputBoxClass, 'tabular w-28', className)}
      {...input}
    />
  );
}
