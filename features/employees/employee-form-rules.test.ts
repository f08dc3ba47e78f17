import { describe, expect, it } from 'vitest';
import type { Employee, RoleChoice } from './api';
import {
  canSaveNew,
  createBody,
  editBody,
  formFromEmployee,
  hasWaitingScheme,
  jobRateList,
  jobRatesFromForm,
  newEmployeeForm,
  payAmounts,
  periodPhases,
  schemeChanged,
  withEffectiveFrom,
  withHiredOn,
  type EmployeeForm,
} from './employee-form-rules';

const roles: RoleChoice[] = [
  { id: 'r-admin', name: 'Owner', slug: 'admin', assignable: false },
  { id: 'r-emp', name: 'Karyawan', slug: 'employee', assignable: true },
  { id: 'r-mek', name: 'Mekanik', slug: 'mechanic', assignable: true },
];
const branches = [
  { id: 'b-old', name: 'Arsip', isActive: false },
  { id: 'b-jkt', name: 'Jakarta', isActive: true },
];

const form = (changes: Partial<EmployeeForm> = {}): EmployeeForm => ({ ...newEmployeeForm(roles, branches, '2026-03-15'), displayName: 'Ani', ...changes });

const employee: Employee = {
  id: 'e1',
  displayName: 'Agus Setiawan',
  email: null,
  phone: '0811',
  employeeCode: 'K-01',
  status: 'active',
  attendanceRequired: true,
  mealAllowanceAmount: 20000,
  hiredOn: '2025-01-02',
  notes: null,
  role: { id: 'r-mek', name: 'Mekanik' },
  branch: { id: 'b-jkt', name: 'Jakarta' },
  avatarVersion: null,
  hasLogin: false,
  compensation: {
    type: 'hybrid',
    baseSalary: 80000,
    companySharePercent: 60,
    employeeSharePercent: 40,
    effectiveFrom: '2025-01-02',
    jobRates: [{ id: 'j1', name: 'Servis', companySharePercent: 50, employeeSharePercent: 50 }],
  },
};

describe('new employee form', () => {
  it('starts on Mekanik, the first active branch and today for both dates', () => {
    const f = newEmployeeForm(roles, branches, '2026-03-15');
    expect([f.roleId, f.branchId, f.hiredOn, f.effectiveFrom, f.payType]).toEqual(['r-mek', 'b-jkt', '2026-03-15', '2026-03-15', 'fixed']);
  });

  it('moves "Berlaku" with "Tanggal masuk" until it is edited by hand', () => {
    const moved = withHiredOn(form(), '2025-01-10');
    expect(moved.effectiveFrom).toBe('2025-01-10');
    const touched = withHiredOn(withEffectiveFrom(moved, '2025-02-01'), '2025-03-01');
    expect([touched.hiredOn, touched.effectiveFrom]).toEqual(['2025-03-01', '2025-02-01']);
  });
});

describe('pay amounts', () => {
  it.each([
    ['fixed with a wage', { payType: 'fixed', wage: '100.000', share: '' }, { baseSalary: 100000, companySharePercent: 0 }],
    ['fixed without a wage', { payType: 'fixed', wage: '', share: '' }, undefined],
    ['fixed with a fraction', { payType: 'fixed', wage: '100,5', share: '' }, undefined],
    ['percentage without a wage', { payType: 'percentage', wage: '', share: '40' }, { baseSalary: 0, companySharePercent: 60 }],
    ['percentage ignores a typed wage', { payType: 'percentage', wage: '50.000', share: '100' }, { baseSalary: 0, companySharePercent: 0 }],
    ['hybrid', { payType: 'hybrid', wage: '80.000', share: '40' }, { baseSalary: 80000, companySharePercent: 60 }],
    ['share above 100', { payType: 'hybrid', wage: '80.000', share: '101' }, undefined],
    ['share with a sign', { payType: 'percentage', wage: '', share: '-5' }, undefined],
    ['share with a fraction', { payType: 'percentage', wage: '', share: '40.5' }, undefined],
  ] as const)('%s', (_, input, expected) => {
    expect(payAmounts(input)).toEqual(expected);
  });

  it('says which part is wrong', () => {
    expect(createBody(form({ payType: 'percentage', share: 'x' }))).toEqual({ ok: false, message: 'Bagian karyawan 0–100.' });
    expect(createBody(form({ payType: 'fixed', wage: '' }))).toEqual({ ok: false, message: 'Gaji harian harus angka tanpa sen.' });
  });
});

describe('job rates', () => {
  const rows = (...names: string[]) => names.map((name) => ({ name, percent: '50' }));
  it.each([
    ['two distinct names', rows('Servis', 'Overhaul'), true, ''],
    ['the same name in another case', rows('Servis', 'servis'), false, 'Nama unik'],
    ['the reserved name', rows('UMUM'), false, 'Umum'],
    ['six rows', rows('a', 'b', 'c', 'd', 'e', 'f'), false, 'maksimal 5'],
    ['an empty name', rows('  '), false, 'Nama unik'],
    ['a name of 41 characters', rows('x'.repeat(41)), false, 'Nama unik'],
    ['a percent above 100', [{ name: 'Servis', percent: '120' }], false, 'Nama unik'],
  ])('%s', (_, input, ok, part) => {
    const result = jobRatesFromForm(input);
    expect(result.ok).toBe(ok);
    if (!result.ok) expect(result.message).toContain(part);
  });

  it('sends trimmed names with the business share', () => {
    expect(jobRatesFromForm([{ name: ' Servis ', percent: '30' }])).toEqual({ ok: true, value: [{ name: 'Servis', companySharePercent: 70 }] });
  });

  it('lists "Umum" first, and nothing without rates', () => {
    expect(jobRateList(employee.compensation!)).toEqual([
      { name: 'Umum', percent: '40%' },
      { name: 'Servis', percent: '50%' },
    ]);
    expect(jobRateList({ employeeSharePercent: 40, jobRates: [] })).toEqual([]);
  });
});

describe('create body', () => {
  it('leaves out empty texts and sends the scheme', () => {
    const body = createBody(form({ wage: '120.000', phone: ' ', meal: '' }));
    expect(body).toEqual({
      ok: true,
      value: {
        displayName: 'Ani',
        roleId: 'r-mek',
        branchId: 'b-jkt',
        hiredOn: '2026-03-15',
        compensation: { type: 'fixed', baseSalary: 120000, companySharePercent: 0, effectiveFrom: '2026-03-15' },
      },
    });
  });

  it('sends the exemption, the meal and the rates of a percentage scheme', () => {
    const body = createBody(form({ payType: 'percentage', share: '50', attendanceRequired: false, meal: '20.000', jobRates: [{ name: 'Servis', percent: '60' }] }));
    expect(body.ok && body.value).toMatchObject({
      attendanceRequired: false,
      mealAllowanceAmount: 20000,
      compensation: { type: 'percentage', baseSalary: 0, companySharePercent: 50, jobRates: [{ name: 'Servis', companySharePercent: 40 }] },
    });
  });

  it('refuses an unreadable "Berlaku"', () => {
    expect(createBody(form({ wage: '1', effectiveFrom: '15/03/2026' }))).toEqual({ ok: false, message: 'Tanggal berlaku tidak valid.' });
  });

  it('can save only with a name, readable amounts and a role that may be given', () => {
    expect(canSaveNew(form({ wage: '1' }), roles)).toBe(true);
    expect(canSaveNew(form({ wage: '1', displayName: ' A ' }), roles)).toBe(false);
    expect(canSaveNew(form({ wage: '' }), roles)).toBe(false);
    expect(canSaveNew(form({ wage: '1', roleId: 'r-admin' }), roles)).toBe(false);
    expect(canSaveNew(form({ payType: 'percentage', share: '40' }), roles)).toBe(true);
  });
});

describe('edit body', () => {
  const edit = (changes: Partial<EmployeeForm>) => editBody({ ...formFromEmployee(employee, '2026-03-15'), ...changes }, employee, roles, branches);

  it('sends only the plain fields for a phone change', () => {
    const body = edit({ phone: '0812 999' });
    expect(body).toEqual({
      ok: true,
      value: {
        displayName: 'Agus Setiawan',
        email: null,
        phone: '0812 999',
        employeeCode: 'K-01',
        notes: null,
        hiredOn: '2025-01-02',
        branchId: 'b-jkt',
      },
    });
  });

  it('sends null for a cleared meal, and the role and exemption when they change', () => {
    const body = edit({ meal: '', roleId: 'r-emp', attendanceRequired: false });
    expect(body.ok && body.value).toMatchObject({ mealAllowanceAmount: null, roleId: 'r-emp', attendanceRequired: false });
  });

  it('sends the scheme when it changed and needs a date for it', () => {
    const changed = edit({ wage: '90.000', effectiveFrom: '2026-04-01' });
    expect(changed.ok && changed.value.compensation).toEqual({
      type: 'hybrid',
      baseSalary: 90000,
      companySharePercent: 60,
      effectiveFrom: '2026-04-01',
      jobRates: [{ name: 'Servis', companySharePercent: 50 }],
    });
    expect(edit({ wage: '90.000', effectiveFrom: '' })).toEqual({ ok: false, message: 'Tanggal berlaku tidak valid.' });
  });
});

describe('scheme changed', () => {
  const scheme = employee.compensation!;
  const base = { payType: 'hybrid' as const, effectiveFrom: '2025-01-02' };
  const amounts = { baseSalary: 80000, companySharePercent: 60 };
  const rates = [{ name: 'Servis', companySharePercent: 50 }];
  it.each([
    ['nothing', base, amounts, rates, false],
    ['the date', { ...base, effectiveFrom: '2025-02-01' }, amounts, rates, true],
    ['the wage', base, { ...amounts, baseSalary: 1 }, rates, true],
    ['a rate share', base, amounts, [{ name: 'Servis', companySharePercent: 40 }], true],
    ['a rate added', base, amounts, [...rates, { name: 'Overhaul', companySharePercent: 50 }], true],
    ['the type', { ...base, payType: 'percentage' as const }, amounts, rates, true],
  ])('%s', (_, f, a, r, expected) => {
    expect(schemeChanged(scheme, f, a, r)).toBe(expected);
  });

  it('is always changed without a scheme', () => {
    expect(schemeChanged(null, base, amounts, [])).toBe(true);
  });
});

describe('period phases', () => {
  it('names upcoming, current and closed periods in the service order', () => {
    const history = [
      { effectiveFrom: '2026-04-01', effectiveUntil: null },
      { effectiveFrom: '2025-01-01', effectiveUntil: '2026-03-31' },
      { effectiveFrom: '2024-01-01', effectiveUntil: '2024-12-31' },
    ];
    expect(periodPhases(history, '2026-03-15')).toEqual(['upcoming', 'current', 'closed']);
    expect(hasWaitingScheme(history, '2026-03-15')).toBe(true);
    expect(hasWaitingScheme(history.slice(1), '2026-03-15')).toBe(false);
  });

  it('takes only the first period holding today as current', () => {
    expect(periodPhases([{ effectiveFrom: '2026-03-15', effectiveUntil: null }, { effectiveFrom: '2026-01-01', effectiveUntil: null }], '2026-03-15')).toEqual([
      'current',
      'closed',
    ]);
  });
});
