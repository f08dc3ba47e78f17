// One choice out of a few, shown side by side (a payment type, a view). A
// radio group: arrow keys move the choice, the group is one tab stop.
import clsx from 'clsx';
import { RadioGroup } from 'radix-ui';
import { focusRing } from './styles';

export interface SegmentedOption<V extends string> {
  value: V;
  label: string;
}

export interface SegmentedChoiceProps<V extends string> {
  options: ReadonlyArray<SegmentedOption<V>>;
  value: V;
  onValueChange: (value: V) => void;
  disabled?: boolean;
  id?: string;
  'aria-label'?: string;
  'aria-labelledby'?: string;
  className?: string;
}

export function SegmentedChoice<V extends string>({ options, value, onValueChange, disabled, className, ...aria }: SegmentedChoiceProps<V>) {
  return (
    <RadioGroup.Root
      value={value}
      onValueChange={(next) => onValueChange(next as V)}
      disabled={disabled}
      orientation="horizontal"
      className={clsx('grid auto-cols-fr grid-flow-col gap-1 rounded-xl border border-control-line bg-surface-muted p-1', className)}
      {...aria}
    >
      {options.map((option) => (
        <RadioGroup.Item
          key={option.value}
          value={option.value}
          className={clsx(
            'h-10 rounded-lg px-3 text-sm font-medium text-ink-muted transition-colors hover:text-ink',
            'data-[state=checked]:bg-surface data-[state=checked]:font-semibold data-[state=checked]:text-primary data-[state=checked]:shadow-sm',
            'disabled:cursor-not-allowed disabled:opacity-55',
            focusRing,
          )}
        >
          {option.label}
        </RadioGroup.Item>
      ))}
    </RadioGroup.Root>
  );
}
