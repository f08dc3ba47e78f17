// /transaksi/$transactionId on its own screen (phone, rail without the split, sidebar).
import { getRouteApi } from '@tanstack/react-router';
import { t } from '../../core/catalogue/translate';
import { TransactionsScreen } from './transactions-screen';
import { TransactionDetail } from './transaction-detail';

const route = getRouteApi('/_app/transaksi/$transactionId');

export function TransactionDetailScreen() {
  const { transactionId } = route.useParams();
  return (
    <TransactionsScreen title={t('transactions.detailTitle')}>
      <TransactionDetail id={transactionId} />
    </TransactionsScreen>
  );
}
