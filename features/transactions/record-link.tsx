// "Catat transaksi": the way to the new-transaction form.
import { Link } from '@tanstack/react-router';
import { t } from '../../core/catalogue/translate';
import { buttonClass, type ButtonVariant } from '../../core/ui/styles';

export function RecordLink({ variant = 'primary', compact = false }: { variant?: ButtonVariant; compact?: boolean }) {
  return (
    <Link to="/transaksi/new" className={buttonClass(variant, compact ? 'compact' : 'normal')}>
      {t('transactions.record')}
    </Link>
  );
}
