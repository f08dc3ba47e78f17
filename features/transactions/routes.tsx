// /transaksi, /transaksi/new and /transaksi/$transactionId behind the module
// `transactions`. Entering the list starts today's fetch; entering a
// transaction starts its fetch.
import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import { todayInZone } from '../../core/datetime';
import { organizationZone } from '../../core/me';
import { byModule, signedInRoute } from '../../core/routes/signed-in-route';
import { rangeQuery, transactionQuery } from './api';
import { periodRange } from './period-rules';

const transactionsRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'transaksi',
  beforeLoad: byModule('transactions'),
  component: lazyRouteComponent(() => import('./transactions-area'), 'TransactionsArea'),
});

const transactionsIndexRoute = createRoute({
  getParentRoute: () => transactionsRoute,
  path: '/',
  loader: ({ context }) => {
    const { from, to } = periodRange('today', todayInZone(organizationZone(context.me)));
    void context.queryClient.prefetchQuery(rangeQuery(from, to));
  },
  component: lazyRouteComponent(() => import('./transactions-area'), 'TransactionsIndex'),
});

const transactionNewRoute = createRoute({
  getParentRoute: () => transactionsRoute,
  path: 'new',
  component: lazyRouteComponent(() => import('./new-transaction-screen'), 'NewTransactionScreen'),
});

const transactionRoute = createRoute({
  getParentRoute: () => transactionsRoute,
  path: '$transactionId',
  loader: ({ context, params }) => {
    void context.queryClient.prefetchQuery(transactionQuery(params.transactionId));
  },
  component: lazyRouteComponent(() => import('./transaction-detail-screen'), 'TransactionDetailScreen'),
});

export const transactionsRoutes = transactionsRoute.addChildren([transactionsIndexRoute, transactionNewRoute, transactionRoute]);
