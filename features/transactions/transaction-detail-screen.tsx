// /transaksi/$transactionId on its own screen (phone, rail without the split, sidebar).
import { getRouteApi } from '@tanstack/react-router';
import { t } from '../../core/catalogue/translate';
import { Screen } from '../../core/frame/screen';
import { TransactionDetail } from './transaction-detail';

const route = getRouteApi('/_app/transaksi/$transactionId');

export function TransactionDetailScreen() {
  const { transactionId } = route.useParams();
  return (
    <Screen title={t('transactions.detailTitle')}>
      <TransactionDetail id={transactionId} />
    </Screen>
  );
}
