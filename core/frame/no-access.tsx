// Shown in place of a screen whose route opens but whose main action the
// person may not take; the owning screen gives the message and the way back.
import { ShieldAlert } from 'lucide-react';
import { t } from '../catalogue/translate';
import { PathLink } from './path-link';
import { focusRing } from '../ui/styles';

export function NoAccess({ message, backTo }: { message: string; backTo: string }) {
  return (
    <div className="mx-auto flex max-w-sm flex-col items-center gap-4 px-4 py-16 text-center">
      <span className="grid size-14 place-items-center rounded-2xl bg-warning-soft text-warning">
        <ShieldAlert aria-hidden className="size-7" />
      </span>
      <h2 className="text-lg font-semibold text-balance">{message}</h2>
      <PathLink
        to={backTo}
        className={`flex h-11 w-full items-center justify-center rounded-xl border border-line bg-surface font-medium text-ink transition-colors hover:bg-surface-muted ${focusRing}`}
      >
        {t('common.back')}
      </PathLink>
    </div>
  );
}
