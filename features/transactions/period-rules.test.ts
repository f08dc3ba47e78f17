import { describe, expect, it } from 'vitest';
import { periodRange, type Period } from './period-rules';

describe('periodRange', () => {
  it.each<[string, Period, string, string, string]>([
    ['today is one day', 'today', '2026-03-18', '2026-03-18', '2026-03-18'],
    ['a Monday is its week alone', 'week', '2026-03-16', '2026-03-16', '2026-03-16'],
    ['a Sunday spans the six days before it', 'week', '2026-03-22', '2026-03-16', '2026-03-22'],
    ['a week across a month', 'week', '2026-04-01', '2026-03-30', '2026-04-01'],
    ['a week across a year', 'week', '2026-01-01', '2025-12-29', '2026-01-01'],
    ['the 1st is its month alone', 'month', '2026-03-01', '2026-03-01', '2026-03-01'],
    ['month so far', 'month', '2026-03-18', '2026-03-01', '2026-03-18'],
    ['last month in a leap March', 'lastMonth', '2028-03-01', '2028-02-01', '2028-02-29'],
    ['last month in a common March', 'lastMonth', '2026-03-31', '2026-02-01', '2026-02-28'],
    ['last month on 1 January', 'lastMonth', '2026-01-01', '2025-12-01', '2025-12-31'],
    ['this month on 1 January', 'month', '2026-01-01', '2026-01-01', '2026-01-01'],
  ])('%s', (_name, period, today, from, to) => {
    expect(periodRange(period, today)).toEqual({ from, to });
  });
});
