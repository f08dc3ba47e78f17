// The employee's own money: this month's pay so far and what is still owed
// on cash advances. A tile whose read failed is left out.
import { useQuery } from '@tanstack/react-query';
import { t } from '../../core/catalogue/translate';
import { formatRupiah } from '../../core/money';
import { StatTile } from '../../core/ui/stat-tile';
import { pendingAdvancesQuery } from '../kasbon/api';
import { ownPayQuery } from '../payroll/period-api';
import { hasBalances, monthPayroll } from './home-figures';
import type { HomeContext } from './home-data';

/** The own pay of the home month and the outstanding advances, each under its right. */
export function useOwnBalances(home: HomeContext) {
  const pay = useQuery({ ...ownPayQuery, enabled: home.rights.ownPay });
  const advances = useQuery({ ...pendingAdvancesQuery(), enabled: home.rights.ownAdvances });
  const period = monthPayroll(pay.data, home.month);
  return { pay, advances, line: period?.payrolls?.[0], period };
}

export function OwnBalances({ home }: { home: HomeContext }) {
  const { pay, advances, line, period } = useOwnBalances(home);
  if (!hasBalances(home.rights)) return null;
  const showPay = home.rights.ownPay && (pay.isPending || (pay.isSuccess && period !== undefined));
  const showKasbon = home.rights.ownAdvances && !advances.isError;
  if (!showPay && !showKasbon) return null;
  return (
    <section aria-label={t('home.balances.title')} className="grid grid-cols-2 gap-3">
      {showPay ? (
        <StatTile
          label={t('home.balances.pay')}
          value={formatRupiah(line?.net ?? 0)}
          loading={pay.isPending}
          link={{ to: '/payroll', label: `${t('home.balances.pay')} ${formatRupiah(line?.net ?? 0)}` }}
        />
      ) : null}
      {showKasbon ? (
        <StatTile
          label={t('home.balances.kasbon')}
          value={formatRupiah(advances.data?.outstandingTotal ?? 0)}
          loading={advances.isPending}
          link={{ to: '/kasbon', label: `${t('home.balances.kasbon')} ${formatRupiah(advances.data?.outstandingTotal ?? 0)}` }}
        />
      ) : null}
    </section>
  );
}
