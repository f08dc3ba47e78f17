// "Catat": the short list of things an admin records most, opened from the
// centre tab on the phone and from the "Catat" button in the wide frames.
import { Banknote, Briefcase, ChevronRight, Receipt, UserPlus, type LucideIcon } from 'lucide-react';
import type { QuickCreateEntry, QuickCreateKey } from '../access';
import { t } from '../catalogue/translate';
import { PathLink } from './path-link';
import { SheetOrDialog } from '../ui/sheet-or-dialog';
import { focusRing } from '../ui/styles';

const icons: Record<QuickCreateKey, LucideIcon> = {
  transaction: Receipt,
  job: Briefcase,
  kasbon: Banknote,
  employee: UserPlus,
};

export interface QuickCreateMenuProps {
  entries: readonly QuickCreateEntry[];
  open: boolean;
  onOpenChange: (open: boolean) => void;
  variant: 'sheet' | 'dialog';
}

export function QuickCreateMenu({ entries, open, onOpenChange, variant }: QuickCreateMenuProps) {
  if (entries.length === 0) return null;
  return (
    <SheetOrDialog open={open} onOpenChange={onOpenChange} title={t('catat.title')} description={t('catat.description')} variant={variant}>
      <ul className="flex flex-col gap-1">
        {entries.map((entry) => {
          const Icon = icons[entry.key];
          return (
            <li key={entry.key}>
              <PathLink
                to={entry.path}
                search={entry.search}
                onClick={() => onOpenChange(false)}
                className={`flex min-h-14 items-center gap-3 rounded-xl px-3 py-2 font-medium transition-colors hover:bg-surface-muted ${focusRing} focus-visible:ring-offset-surface`}
              >
                <span className="grid size-10 place-items-center rounded-xl bg-primary-soft text-primary">
                  <Icon aria-hidden className="size-5" />
                </span>
                <span className="flex-1">{t(`catat.${entry.key}`)}</span>
                <ChevronRight aria-hidden className="size-4 text-ink-faint" />
              </PathLink>
            </li>
          );
        })}
      </ul>
    </SheetOrDialog>
  );
}
