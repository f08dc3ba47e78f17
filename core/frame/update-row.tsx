// "Pembaruan aplikasi" on the "more" page, inside the native host only: the
// shared update check started by hand. An offered update opens the dialog;
// a check already running does nothing.
import { toast } from 'sonner';
import { RefreshCw } from 'lucide-react';
import { t } from '../catalogue/translate';
import { useUpdateStore, useUpdateView } from '../update/update-context';
import { rowClass } from '../ui/styles';

export function UpdateRow() {
  const store = useUpdateStore();
  const checking = useUpdateView().phase === 'checking';
  const check = async () => {
    const result = await store.check();
    if (result === 'none') toast.success(t('more.updateNone'));
    else if (result === 'error') toast.error(t('more.updateFailed'));
  };
  return (
    <button type="button" onClick={() => void check()} aria-busy={checking} className={rowClass}>
      <RefreshCw aria-hidden className="size-5 text-ink-muted" />
      <span className="flex-1 font-medium">{t('more.update')}</span>
      <span className="text-sm font-medium text-primary">{checking ? t('more.updateChecking') : t('more.updateCheck')}</span>
    </button>
  );
}
