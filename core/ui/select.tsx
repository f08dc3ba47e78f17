// A native select in the app's box: the platform's own picker on phones and
// full keyboard use everywhere.
import clsx from 'clsx';
import { ChevronDown } from 'lucide-react';
import type { ComponentPropsWithRef } from 'react';
import { inputBoxClass } from './styles';

export interface SelectOption<V extends string> {
  value: V;
  label: string;
  /** Shown but not choosable (a "Pilih …" prompt). */
  disabled?: boolean;
}

export interface SelectProps<V extends string> extends Omit<ComponentPropsWithRef<'select'>, 'value' | 'onChange' | 'children'> {
  options: ReadonlyArray<SelectOption<V>>;
  value: V;
  onValueChange: (value: V) => void;
}

export function Select<V extends string>({ options, value, onValueChange, className, ...select }: SelectProps<V>) {
  return (
    <div className="relative">
      <select
        value={value}
        onChange={(event) => onValueChange(event.target.value as V)}
        className={clsx(inputBoxClass, 'appearance-none pe-10', className)}
        {...select}
      >
        {options.map((option) => (
          <option key={option.value} value={option.value} disabled={option.disabled}>
            {option.label}
          </option>
        ))}
      </select>
      <ChevronDown aria-hidden className="pointer-events-none absolute end-3.5 top-1/2 size-4 -translate-y-1/2 text-ink-muted" />
    </div>
  );
}
