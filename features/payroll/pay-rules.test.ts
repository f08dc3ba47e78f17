import { describe, expect, it } from 'vitest';
import { checkRule, employeeAmountText, readEmployeeAmount, schemeSummary, toggleStatus, type RuleForm } from './pay-rules';

describe('scheme summary', () => {
  it.each([
    [{ type: 'fixed', baseSalary: 120000, employeeSharePercent: 0, jobRates: [] }, 'Gaji harian · Rp120.000/hari'],
    [{ type: 'hybrid', baseSalary: 80000, employeeSharePercent: 40, jobRates: [] }, 'Campuran · Rp80.000/hari'],
    [{ type: 'percentage', baseSalary: 0, employeeSharePercent: 50, jobRates: [] }, 'Persentase · 50%'],
    [
      { type: 'percentage', baseSalary: 0, employeeSharePercent: 50, jobRates: [{ name: 'Servis', employeeSharePercent: 60, companySharePercent: 40 }, { name: 'Overhaul', employeeSharePercent: 70, companySharePercent: 30 }] },
      'Persentase · 2 jenis',
    ],
  ] as const)('%o reads "%s"', (scheme, text) => {
    expect(schemeSummary(scheme as never)).toBe(text);
  });

  it('has nothing without a scheme', () => {
    expect(schemeSummary(null)).toBeNull();
  });
});

const form: RuleForm = {
  enabled: true,
  amountText: '200.000',
  minText: '20',
  limitText: '3',
  presentStatuses: ['present', 'late'],
  absentStatuses: ['absent'],
};

describe('saving the rule', () => {
  it.each([
    [{ minText: '0' }, null],
    [{ minText: '31', limitText: '31' }, null],
    [{ limitText: '0' }, 'Besar bonus tidak valid.'],
    [{ limitText: '32' }, 'Besar bonus tidak valid.'],
    [{ minText: '100' }, 'Besar bonus tidak valid.'],
    [{ minText: '7.5' }, 'Besar bonus tidak valid.'],
    [{ minText: '' }, 'Besar bonus tidak valid.'],
    [{ amountText: '1,5' }, 'Besar bonus tidak valid.'],
    [{ amountText: '' }, 'Isi besar bonus dulu.'],
    [{ amountText: '', enabled: false }, null],
    [{ presentStatuses: [] }, 'Pilih minimal satu status masuk.'],
    // The amount is checked before the lists.
    [{ amountText: 'x', presentStatuses: [] }, 'Besar bonus tidak valid.'],
  ] as const)('%o → %s', (change, message) => {
    const check = checkRule({ ...form, ...change } as RuleForm);
    if (message === null) expect(check.ok).toBe(true);
    else expect(check).toEqual({ ok: false, message });
  });

  it('sends a disabled rule without an amount as 0', () => {
    expect(checkRule({ ...form, enabled: false, amountText: '' })).toEqual({
      ok: true,
      rule: { enabled: false, amount: 0, minPresentDays: 20, absentLimit: 3, presentStatuses: ['present', 'late'], absentStatuses: ['absent'] },
    });
  });

  it('moves a status between the lists in one press and takes it out on a second', () => {
    const moved = toggleStatus(form, 'absentStatuses', 'late');
    expect(moved).toEqual({ presentStatuses: ['present'], absentStatuses: ['absent', 'late'] });
    expect(toggleStatus(moved, 'absentStatuses', 'late')).toEqual({ presentStatuses: ['present'], absentStatuses: ['absent'] });
  });
});

describe('employee amounts', () => {
  it('shows null empty and 0 as "0"', () => {
    expect([employeeAmountText(null), employeeAmountText(0), employeeAmountText(300000)]).toEqual(['', '0', '300.000']);
  });

  it('reads empty as null, 0 as no bonus, and refuses what does not parse', () => {
    expect(readEmployeeAmount('  ')).toEqual({ ok: true, amount: null });
    expect(readEmployeeAmount('0')).toEqual({ ok: true, amount: 0 });
    expect(readEmployeeAmount('150.000')).toEqual({ ok: true, amount: 150000 });
    expect(readEmployeeAmount('1,5')).toEqual({ ok: false });
  });
});
