// An on/off setting. With a label it is a whole row (label and optional
// description on the left, the switch on the right) whose label names the
// switch; without one the caller gives `aria-label`.
import clsx from 'clsx';
import { Switch as RadixSwitch } from 'radix-ui';
import { useId, type ReactNode } from 'react';
import { focusRing } from './styles';

export interface SwitchProps {
  checked: boolean;
  onCheckedChange: (checked: boolean) => void;
  disabled?: boolean;
  label?: ReactNode;
  description?: ReactNode;
  'aria-label'?: string;
  className?: string;
}

export function Switch({ checked, onCheckedChange, disabled, label, description, className, ...aria }: SwitchProps) {
  const id = useId();
  const control = (
    <RadixSwitch.Root
      id={id}
      checked={checked}
      onCheckedChange={onCheckedChange}
      disabled={disabled}
      aria-describedby={description ? `${id}-description` : undefined}
      className={clsx(
        'relative inline-flex h-6 w-11 shrink-0 items-center rounded-full bg-line transition-colors',
        'data-[state=checked]:bg-primary disabled:cursor-not-allowed disabled:opacity-55',
        focusRing,
      )}
      {...aria}
    >
      <RadixSwitch.Thumb className="block size-5 translate-x-0.5 rounded-full bg-white shadow transition-transform data-[state=checked]:translate-x-[22px]" />
    </RadixSwitch.Root>
  );
  if (label === undefined) return <span className={className}>{control}</span>;
  return (
    <div className={clsx('flex min-h-12 items-center justify-between gap-4', className)}>
      <div className="flex min-w-0 flex-col gap-0.5">
        <label htmlFor={id} className="text-[15px] text-ink">
          {label}
        </label>
        {description && (
          <p id={`${id}-description`} className="text-[13px] text-ink-muted">
            {description}
          </p>
        )}
      </div>
      {control}
    </div>
  );
}
