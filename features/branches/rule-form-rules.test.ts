import { describe, expect, it } from 'vitest';
import { nextWindow, ruleFormOf, toggleWorkingDay, validateRule, type RuleForm, type WindowForm } from './rule-form-rules';
import { testRule } from './test-branches';

const rule = testRule;

const window = (patch: Partial<WindowForm>): WindowForm => ({ start: '06:00', end: '08:00', status: 'present', score: '100', mealEligible: true, ...patch });
const form = (patch: Partial<RuleForm>): RuleForm => ({ ...ruleFormOf(rule), ...patch });

describe('rule validation', () => {
  it.each([
    ['no working day', { workingDays: [] }, 'noWorkingDay'],
    ['a meal amount with cents', { mealAmount: '15.000,50' }, 'meal'],
    ['a meal amount in words', { mealAmount: 'lima ribu' }, 'meal'],
    ['a negative meal amount', { mealAmount: '-5000' }, 'meal'],
    ['no window', { windows: [] }, 'window'],
    ['a score above 100', { windows: [window({ score: '101' })] }, 'window'],
    ['a fractional score', { windows: [window({ score: '99.5' })] }, 'window'],
    ['an empty score', { windows: [window({ score: '' })] }, 'window'],
    ['hour 24', { windows: [window({ start: '24:00' })] }, 'window'],
    ['minute 60', { windows: [window({ end: '08:60' })] }, 'window'],
    ['a time without leading zero', { windows: [window({ start: '6:00' })] }, 'window'],
    ['a window that ends before it starts', { windows: [window({ start: '10:00', end: '09:59' })] }, 'window'],
    ['an unreadable work end', { workEndTime: '17' }, 'window'],
  ] as const)('%s: refused', (_case, patch, error) => {
    expect(validateRule(form(patch as Partial<RuleForm>))).toEqual({ ok: false, error });
  });

  it('gives the body: empty meal is 0, times cut to HH:MM, scores read, clock-out always required', () => {
    const result = validateRule(
      form({ mealAmount: '', workEndTime: '17:00:00', windows: [window({ start: '07:00:00', end: '07:00', score: '0' })] }),
    );
    expect(result).toEqual({
      ok: true,
      value: {
        workingDays: [1, 2, 3, 4, 5, 6],
        selfieRequired: true,
        clockOutRequired: true,
        mealAllowanceAmount: 0,
        workEndTime: '17:00',
        windows: [{ start: '07:00', end: '07:00', status: 'present', score: 0, mealEligible: true }],
      },
    });
  });

  it('saves a cleared work end as null', () => {
    expect(validateRule(form({ workEndTime: '' }))).toMatchObject({ ok: true, value: { workEndTime: null } });
  });

  it('reads the stored meal amount back through its dotted text', () => {
    expect(ruleFormOf(rule).mealAmount).toBe('15.000');
    expect(ruleFormOf({ ...rule, mealAllowanceAmount: 0 }).mealAmount).toBe('');
    expect(validateRule(ruleFormOf(rule))).toMatchObject({ ok: true, value: { mealAllowanceAmount: 15000 } });
  });
});

describe('adding a window', () => {
  it.each([
    ['no windows yet', [], { start: '06:00', end: '08:59', status: 'present', score: '100', mealEligible: true }],
    ['after 10:00', [window({ end: '10:00' })], { start: '10:01', end: '11:00', status: 'half_day', score: '50', mealEligible: false }],
    ['after 23:30', [window({ end: '23:30' })], { start: '23:31', end: '23:59', status: 'half_day', score: '50', mealEligible: false }],
    ['after 23:59', [window({ end: '23:59' })], { start: '23:58', end: '23:59', status: 'half_day', score: '50', mealEligible: false }],
    ['after an unreadable end', [window({ end: 'siang' })], { start: '12:01', end: '13:00', status: 'half_day', score: '50', mealEligible: false }],
    ['after the last in the list, not the latest', [window({ end: '13:00' }), window({ end: '08:00' })], { start: '08:01', end: '09:00' }],
  ] as const)('%s', (_case, windows, expected) => {
    expect(nextWindow(windows)).toMatchObject(expected);
  });
});

describe('weekday toggles', () => {
  it.each([
    ['switching on keeps the order', [1, 3, 5], 0, [0, 1, 3, 5]],
    ['switching on in the middle', [1, 5], 3, [1, 3, 5]],
    ['switching off', [1, 3, 5], 3, [1, 5]],
  ] as const)('%s', (_case, days, day, expected) => {
    expect(toggleWorkingDay(days, day)).toEqual(expected);
  });
});
