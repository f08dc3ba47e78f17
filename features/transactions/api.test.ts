import { QueryClient } from '@tanstack/react-query';
import { describe, expect, it } from 'vitest';
import { afterChangeKeys, afterRecordKeys, latestCachedToday, transactionKeys } from './api';

describe('transaction invalidations', () => {
  it('recording makes every list and the reports stale', () => {
    expect(afterRecordKeys).toEqual([['transactions'], ['reports']]);
  });
  it('a correction or void also names the transaction itself', () => {
    expect(afterChangeKeys('t-1')).toEqual([['transactions', 't-1'], ['transactions'], ['reports']]);
  });
});

describe('latestCachedToday', () => {
  it('is the latest `today` among the cached lists, none without lists', () => {
    const client = new QueryClient();
    expect(latestCachedToday(client)).toBeUndefined();
    const summary = { count: 0, cashTotal: 0, nonCashTotal: 0, depositTotal: 0 };
    client.setQueryData(transactionKeys.range('2026-03-01', '2026-03-16'), { transactions: [], summary, today: '2026-03-16' });
    client.setQueryData(transactionKeys.today('2026-03-17'), { transactions: [], summary, today: '2026-03-17' });
    client.setQueryData(transactionKeys.detail('t-1'), { id: 't-1' });
    expect(latestCachedToday(client)).toBe('2026-03-17');
  });
});
