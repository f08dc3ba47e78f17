// The table body states the desks share: loading, failed, empty.
import { t } from '../../core/catalogue/translate';

export function TableMessage({ kind, text }: { kind: 'loading' | 'error' | 'empty'; text?: string }) {
  if (kind === 'loading') {
    return (
      <p role="status" className="px-4 pb-4 text-sm text-ink-muted">
        {t('common.loading')}
      </p>
    );
  }
  if (kind === 'error') {
    return (
      <p role="alert" className="px-4 pb-4 text-sm text-danger">
        {t('common.errorDescription')}
      </p>
    );
  }
  return <p className="px-4 pb-4 text-sm text-ink-muted">{text}</p>;
}

export const thClass = 'px-4 py-2 text-left text-xs font-semibold tracking-wide text-ink-muted uppercase';
export const tdClass = 'px-4 py-2.5 align-middle';
