import { QueryClient } from '@tanstack/react-query';
import { describe, expect, it } from 'vitest';
import { latestCachedToday } from './service-today';

describe('latestCachedToday', () => {
  it('is the latest `today` among cached lists and reports, none before any answer carries one', () => {
    const client = new QueryClient();
    expect(latestCachedToday(client)).toBeUndefined();
    const summary = { count: 0, cashTotal: 0, nonCashTotal: 0, depositTotal: 0 };
    client.setQueryData(['transactions', 'range', '2026-03-01', '2026-03-16'], { transactions: [], summary, today: '2026-03-16' });
    client.setQueryData(['transactions', 't-1'], { id: 't-1' });
    client.setQueryData(['reports', 'jobs', {}], null);
    client.setQueryData(['home'], { today: { count: 3 } });
    expect(latestCachedToday(client)).toBe('2026-03-16');
    client.setQueryData(['reports', 'attendance', { period: '2026-02' }], { kind: 'attendance', from: '2026-02-01', to: '2026-02-28', today: '2026-03-17', totals: {} });
    expect(latestCachedToday(client)).toBe('2026-03-17');
  });
});
