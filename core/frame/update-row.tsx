// "Pembaruan aplikasi" on the "more" page, inside the native host only: a
// check the user starts by hand, reported by toast.
import { useState } from 'react';
import { toast } from 'sonner';
import { RefreshCw } from 'lucide-react';
import { invoke } from '../bridge';
import { t } from '../catalogue/translate';
import { rowClass } from '../ui/styles';

export function UpdateRow() {
  const [checking, setChecking] = useState(false);
  const check = async () => {
    if (checking) return;
    setChecking(true);
    try {
      const update = await invoke<unknown>('plugin:updater|check');
      if (update === null || update === undefined) toast.success(t('more.updateNone'));
    } catch {
      toast.error(t('more.updateFailed'));
    } finally {
      setChecking(false);
    }
  };
  return (
    <button type="button" onClick={() => void check()} aria-busy={checking} className={rowClass}>
      <RefreshCw aria-hidden className="size-5 text-ink-muted" />
      <span className="flex-1 font-medium">{t('more.update')}</span>
      <span className="text-sm font-medium text-primary">{checking ? t('more.updateChecking') : t('more.updateCheck')}</span>
    </button>
  );
}
