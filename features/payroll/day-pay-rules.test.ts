import { describe, expect, it } from 'vitest';
import { dayPreset, dayRequest, extraAmount, visibleDays } from './day-pay-rules';
import type { PayDay } from './period-api';

const day = (fields: Partial<PayDay> = {}): PayDay => ({ localDate: '2026-01-05', attendanceStatus: 'present', amount: 100_000, autoAmount: 100_000, custom: false, note: null, ...fields });

describe('day pay', () => {
  const automatic = day();
  const custom = day({ custom: true, amount: 50_000, note: 'Lembur' });

  it.each([
    ['automatic, left automatic: nothing', automatic, 'automatic', '100.000', '', { kind: 'none' }],
    ['custom, switched to automatic: back to automatic', custom, 'automatic', '50.000', 'Lembur', { kind: 'clear' }],
    ['automatic switched to custom untouched: the current amount', automatic, 'custom', dayPreset(automatic).amountText, '', { kind: 'set', amount: 100_000, note: null }],
    ['custom with a new amount and a padded note', custom, 'custom', '75.000', '  Setengah lembur ', { kind: 'set', amount: 75_000, note: 'Setengah lembur' }],
    ['zero is an amount', automatic, 'custom', '0', '', { kind: 'set', amount: 0, note: null }],
    ['empty amount: nothing', automatic, 'custom', '', '', { kind: 'none' }],
    ['a fraction: nothing', automatic, 'custom', '1,5', '', { kind: 'none' }],
  ] as const)('%s', (_, d, mode, amount, note, expected) => {
    expect(dayRequest(d, mode, amount, note)).toEqual(expected);
  });

  it('opens a custom day on "Disesuaikan" with its amount and note', () => {
    expect(dayPreset(custom)).toEqual({ mode: 'custom', amountText: '50.000', note: 'Lembur' });
    expect(dayPreset(automatic).mode).toBe('automatic');
  });

  it('shows others only days with a status, a custom amount or pay', () => {
    const days = [day({ attendanceStatus: null, amount: 0, autoAmount: 0 }), day({ attendanceStatus: null, custom: true, amount: 0 }), day({ attendanceStatus: 'absent', amount: 0 })];
    expect(visibleDays(days, true)).toHaveLength(3);
    expect(visibleDays(days, false)).toEqual(days.slice(1));
  });

  it.each([
    ['', 0],
    ['200.000', 200_000],
    ['abc', undefined],
    ['-5', undefined],
  ])('bonus amount %j → %s', (text, expected) => {
    expect(extraAmount(text)).toBe(expected);
  });
});
