// The appearance chooser of the "more" page: three choices as a radio list.
// Arrow keys move through the choices and show each one at once; a click,
// Space or Enter keeps the choice and closes the chooser.
import { Check, Monitor, Moon, Sun, type LucideIcon } from 'lucide-react';
import { RadioGroup } from 'radix-ui';
import { useRef } from 'react';
import { t } from '../catalogue/translate';
import { useTheme, type ThemeChoice } from '../theme';
import { SheetOrDialog } from '../ui/sheet-or-dialog';
import { focusRing } from '../ui/styles';

export const themeChoices: ReadonlyArray<{ value: ThemeChoice; icon: LucideIcon }> = [
  { value: 'light', icon: Sun },
  { value: 'dark', icon: Moon },
  { value: 'system', icon: Monitor },
];

export function themeLabel(choice: ThemeChoice): string {
  if (choice === 'light') return t('more.themeLight');
  if (choice === 'dark') return t('more.themeDark');
  return t('more.themeSystem');
}

const arrowKeys = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight']);

export function ThemeChooser({ open, onOpenChange, variant }: { open: boolean; onOpenChange: (open: boolean) => void; variant: 'sheet' | 'dialog' }) {
  const { choice, setChoice } = useTheme();
  const movedByArrow = useRef(false);
  return (
    <SheetOrDialog open={open} onOpenChange={onOpenChange} title={t('more.appearance')} variant={variant}>
      <RadioGroup.Root
        value={choice}
        aria-label={t('more.appearance')}
        onKeyDownCapture={(event) => {
          movedByArrow.current = arrowKeys.has(event.key);
          if (event.key === 'Enter') onOpenChange(false);
        }}
        onValueChange={(value) => {
          setChoice(value as ThemeChoice);
          if (!movedByArrow.current) onOpenChange(false);
          movedByArrow.current = false;
        }}
        className="flex flex-col gap-1"
      >
        {themeChoices.map(({ value, icon: Icon }) => (
          <RadioGroup.Item
            key={value}
            value={value}
            onPointerDown={() => {
              movedByArrow.current = false;
            }}
            onClick={() => {
              // Choosing the choice already held still closes the chooser.
              if (value === choice) onOpenChange(false);
            }}
            className={`flex min-h-13 items-center gap-3 rounded-xl px-3 py-2 text-left font-medium transition-colors hover:bg-surface-muted data-[state=checked]:bg-primary-soft data-[state=checked]:text-primary ${focusRing} focus-visible:ring-offset-surface`}
          >
            <Icon aria-hidden className="size-5" />
            <span className="flex-1">{themeLabel(value)}</span>
            <RadioGroup.Indicator>
              <Check aria-hidden className="size-5" />
            </RadioGroup.Indicator>
          </RadioGroup.Item>
        ))}
      </RadioGroup.Root>
    </SheetOrDialog>
  );
}
