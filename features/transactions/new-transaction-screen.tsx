// /transaksi/new on its own screen: saved, it opens the new transaction.
import { Link, useNavigate } from '@tanstack/react-router';
import { t } from '../../core/catalogue/translate';
import { TransactionsScreen } from './transactions-screen';
import { useMe } from '../../core/session/use-me';
import { buttonClass } from '../../core/ui/styles';
import { canRecord } from './list-rules';
import { TransactionForm } from './transaction-form';

export function NoRecordRight() {
  return (
    <div className="flex flex-col items-start gap-3">
      <p>{t('transactions.noRight')}</p>
      <Link to="/transaksi" className={buttonClass('outline', 'compact')}>
        {t('common.back')}
      </Link>
    </div>
  );
}

export function NewTransactionScreen() {
  const me = useMe();
  const navigate = useNavigate();
  return (
    <TransactionsScreen title={t('transactions.record')}>
      {canRecord(me) ? (
        <TransactionForm onSaved={(saved) => void navigate({ to: '/transaksi/$transactionId', params: { transactionId: saved.id } })} />
      ) : (
        <NoRecordRight />
      )}
    </TransactionsScreen>
  );
}
