import { describe, expect, it } from 'vitest';
import { companyCutPercent, deductionText, monthLabel, payBreakdown, paidDays, periodStatus, periodTotal } from './pay-figures';
import { payLine } from './pay-test-lines';

const rows = (line: Parameters<typeof payBreakdown>[0], detail = false) =>
  payBreakdown(line, { detail }).map((r) => [r.label, r.amount, r.note ?? null]);

describe('pay breakdown', () => {
  it.each([
    ['exactly the expected wage', 2_150_000, 'Rp100.000/hari'],
    ['anything else', 2_150_001, null],
  ])('22 days with one half day: the rate note only for %s', (_, fixedSalary, note) => {
    const line = payLine({ baseSalary: 100_000, paidAttendanceDays: 22, halfAttendanceDays: 1, fixedSalary });
    expect(paidDays(line)).toBe('21,5');
    expect(rows(line)[0]).toEqual(['Gaji harian · 21,5 hari', fixedSalary, note]);
  });

  it.each([
    [
      'a fixed line shows only what is above 0',
      payLine({ fixedSalary: 500_000, paidAttendanceDays: 5, baseSalary: 100_000, transactionBonus: 20_000 }),
      false,
      [
        ['Gaji harian · 5 hari', 500_000, 'Rp100.000/hari'],
        ['Bonus Transaksi', 20_000, null],
      ],
    ],
    [
      'a percentage line shows job share, meal and kasbon at Rp0, without the wage',
      payLine({ compensationType: 'percentage' }),
      false,
      [
        ['Bagian pekerjaan', 0, null],
        ['Uang makan', 0, null],
        ['Potongan kasbon', 0, null],
      ],
    ],
    [
      'a hybrid line in detail, adjusted, with jobs, an override bonus and deductions',
      payLine({
        compensationType: 'hybrid',
        baseSalary: 80_000,
        fixedSalary: 130_000,
        paidAttendanceDays: 2,
        customDays: 1,
        jobCount: 3,
        jobEmployeeShare: 60_000,
        jobCompanyShare: 40_000,
        bonus: 50_000,
        bonusSource: 'override',
        mealAllowance: 30_000,
        mealEligibleDays: 2,
        mealAllowanceRate: 15_000,
        gross: 270_000,
        kasbonDeduction: 100_000,
        otherDeduction: 25_000,
        attendanceDeduction: 5_000,
      }),
      true,
      [
        ['Gaji harian · 2 hari', 130_000, 'ada penyesuaian'],
        ['Bagian pekerjaan · 3', 60_000, 'Rp100.000 · potongan Rp40.000'],
        ['Bonus Kehadiran', 50_000, 'Diatur manual'],
        ['Uang makan', 30_000, '2 hari × Rp15.000'],
        ['Gaji kotor', 270_000, null],
        ['Potongan kasbon', 100_000, null],
        ['Potongan lain', 30_000, null],
      ],
    ],
    [
      'the rule bonus at 0 appears in detail with its counts; meal note only when the product matches',
      payLine({ compensationType: 'percentage', bonusSource: 'rule', bonusPresentDays: 18, bonusAbsentDays: 6, jobEmployeeShare: 90_000, mealAllowance: 40_000, mealEligibleDays: 3, mealAllowanceRate: 15_000 }),
      true,
      [
        ['Bagian pekerjaan', 90_000, 'Rp90.000'],
        ['Bonus Kehadiran', 0, 'Masuk 18 hari · Alpa 6 hari'],
        ['Uang makan', 40_000, null],
        ['Gaji kotor', 0, null],
        ['Potongan kasbon', 0, null],
      ],
    ],
  ])('%s', (_, line, detail, expected) => {
    expect(rows(line, detail)).toEqual(expected);
  });

  it('writes deductions with a minus sign, 0 as Rp0', () => {
    expect(deductionText(25_000)).toBe('\u2212Rp25.000');
    expect(deductionText(0)).toBe('Rp0');
  });
});

describe('figures and labels', () => {
  it.each([
    [30, 70, 30],
    [1, 2, undefined], // 66,66… %
    [0, 50_000, undefined],
    [50_000, 0, 100],
  ])('company cut of %i out of share %i → %s', (company, employee, expected) => {
    expect(companyCutPercent({ jobCompanyShare: company, jobEmployeeShare: employee })).toBe(expected);
  });

  it('sums the nets exactly', () => {
    expect(periodTotal([{ net: 2 ** 52 }, { net: 1 }, { net: 0 }])).toBe(2 ** 52 + 1);
  });

  it('labels months and statuses', () => {
    expect(monthLabel(2026, 1)).toBe('Januari 2026');
    expect(monthLabel(2026, 1, { nameOnly: true })).toBe('Januari');
    expect(monthLabel(2026, 13)).toBe('2026-13');
    expect(periodStatus('locked')).toEqual({ label: 'Siap dibayar', tone: 'warning' });
    expect(periodStatus('reopened')).toEqual({ label: 'reopened', tone: 'primary' });
  });
});
