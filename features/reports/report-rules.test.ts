import { describe, expect, it } from 'vitest';
import { fallbackFileName, monthChoices, monthLabel, paymentMix, weekColumns } from './report-rules';

const fiveWeeks = [
  { label: 'M1', total: 100 },
  { label: 'M2', total: 0 },
  { label: 'M3', total: 50 },
  { label: 'M4', total: 0 },
  { label: 'M5', total: 0 },
];

describe('weekly chart', () => {
  it('on 15 March draws March up to the current week, which alone is not faded', () => {
    const columns = weekColumns({ from: '2027-03-01', to: '2027-03-31', today: '2027-03-15', series: fiveWeeks });
    expect(columns.map((c) => [c.label, c.emphasis])).toEqual([
      ['Mg 1', 'faded'],
      ['Mg 2', 'faded'],
      ['Mg 3', 'strong'],
    ]);
    expect(columns[0]?.title).toBe('M1: Rp100');
    expect(columns[0]?.caption).toBe('Rp100');
  });

  it.each([
    ['February seen in March', { from: '2027-02-01', to: '2027-02-28', today: '2027-03-15' }],
    ['no today', { from: '2027-03-01', to: '2027-03-31' }],
  ])('%s: every week drawn, none faded', (_case, range) => {
    const columns = weekColumns({ ...range, series: fiveWeeks.slice(0, 4) });
    expect(columns.map((c) => c.emphasis)).toEqual(['strong', 'strong', 'strong', 'strong']);
  });

  it('has no columns without a series', () => {
    expect(weekColumns({ from: '2027-03-01', to: '2027-03-31', today: '2027-03-15' })).toEqual([]);
  });
});

describe('payment mix', () => {
  it.each([
    ['thirds', { cashTotal: 1, nonCashTotal: 1, depositTotal: 1 }, [33, 33, 33]],
    ['no revenue', { cashTotal: 0, nonCashTotal: 0, depositTotal: 0 }, [0, 0, 0]],
    ['missing numbers count as 0', { cashTotal: 3 }, [100, 0, 0]],
    ['rounded to the nearest whole', { cashTotal: 2, nonCashTotal: 1 }, [67, 33, 0]],
  ])('%s', (_case, totals, percents) => {
    expect(paymentMix(totals).map((part) => part.percent)).toEqual(percents);
  });

  it('labels the three payment types', () => {
    expect(paymentMix({}).map((part) => part.label)).toEqual(['Tunai', 'Non-tunai', 'Panjar']);
  });
});

describe('month choices', () => {
  it('are the month of today and the eleven before it, newest first, across a year end', () => {
    const months = monthChoices('2027-03-15', '2027-03');
    expect(months).toHaveLength(12);
    expect(months.slice(0, 4)).toEqual(['2027-03', '2027-02', '2027-01', '2026-12']);
    expect(months.at(-1)).toBe('2026-04');
  });

  it('are only the chosen month without today', () => {
    expect(monthChoices(undefined, '2025-07')).toEqual(['2025-07']);
  });

  it.each([
    ['2024-02', 'mobile', '1 – 29 Feb 2024'],
    ['2025-02', 'mobile', '1 – 28 Feb 2025'],
    ['2025-08', 'mobile', '1 – 31 Agu 2025'],
    ['2025-12', 'mobile', '1 – 31 Des 2025'],
    ['2024-02', 'sidebar', 'Februari 2024'],
    ['2025-08', 'rail', 'Agustus 2025'],
  ] as const)('%s in %s reads %j', (month, mode, label) => {
    expect(monthLabel(month, mode)).toBe(label);
  });
});

describe('fallback file name', () => {
  it.each([
    ['attendance', 'laporan-absensi.pdf'],
    ['transactions', 'laporan-transaksi.pdf'],
    ['payroll', 'laporan-gaji.pdf'],
  ] as const)('%s → %s', (kind, name) => {
    expect(fallbackFileName(kind)).toBe(name);
  });
});
