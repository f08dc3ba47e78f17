// A small pressable chip that is on or off (a weekday, a module). It is a
// toggle button, so assistive technology reads "pressed" or "not pressed".
import clsx from 'clsx';
import { Check } from 'lucide-react';
import { Toggle } from 'radix-ui';
import type { ReactNode } from 'react';
import { focusRing } from './styles';

export interface ToggleChipProps {
  pressed: boolean;
  onPressedChange: (pressed: boolean) => void;
  disabled?: boolean;
  children: ReactNode;
  'aria-label'?: string;
  className?: string;
}

export function ToggleChip({ pressed, onPressedChange, disabled, children, className, ...aria }: ToggleChipProps) {
  return (
    <Toggle.Root
      pressed={pressed}
      onPressedChange={onPressedChange}
      disabled={disabled}
      className={clsx(
        'inline-flex h-9 items-center gap-1.5 rounded-full border px-3 text-sm font-medium transition-colors',
        'border-line bg-surface text-ink-muted hover:bg-surface-muted',
        'data-[state=on]:border-primary/30 data-[state=on]:bg-primary-soft data-[state=on]:text-primary',
        'disabled:cursor-not-allowed disabled:opacity-55',
        focusRing,
        className,
      )}
      {...aria}
    >
      {pressed && <Check aria-hidden className="size-4" />}
      {children}
    </Toggle.Root>
  );
}
