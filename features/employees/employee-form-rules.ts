// The employee form: its texts as typed, what they mean as pay, and the
// bodies a create and an edit send. Also the pay scheme history's phases and
// the job rate list the detail shows.
import { formatThousands, readRupiah } from '../../core/money';
import { t } from '../../core/catalogue/translate';
import type {
  BranchChoice,
  CompensationBody,
  CreateEmployeeBody,
  EditEmployeeBody,
  Employee,
  PayPeriod,
  PayScheme,
  PayType,
  RoleChoice,
} from './api';

export const MAX_JOB_RATES = 5;
export const MAX_RATE_NAME = 40;

export interface JobRateRow {
  name: string;
  percent: string;
}

export interface EmployeeForm {
  displayName: string;
  email: string;
  phone: string;
  employeeCode: string;
  branchId: string;
  roleId: string;
  hiredOn: string;
  notes: string;
  attendanceRequired: boolean;
  meal: string;
  payType: PayType;
  wage: string;
  share: string;
  jobRates: JobRateRow[];
  effectiveFrom: string;
  /** "Berlaku" was edited by hand: it no longer follows "Tanggal masuk". */
  effectiveTouched: boolean;
}

export type Result<T> = { ok: true; value: T } | { ok: false; message: string };

const isDate = (text: string) => /^\d{4}-\d{2}-\d{2}$/.test(text);
const wholePercent = (text: string): number | undefined => {
  const trimmed = text.trim();
  if (!/^\d+$/.test(trimmed)) return undefined;
  const value = Number(trimmed);
  return value <= 100 ? value : undefined;
};

/** The role a new employee starts with: "Mekanik" when it may be given, else the first role that may. */
export function defaultRoleId(roles: readonly RoleChoice[]): string {
  const assignable = roles.filter((role) => role.assignable);
  return (assignable.find((role) => role.slug === 'mechanic') ?? assignable[0])?.id ?? '';
}

export function defaultBranchId(branches: readonly BranchChoice[]): string {
  return (branches.find((branch) => branch.isActive) ?? branches[0])?.id ?? '';
}

export function newEmployeeForm(roles: readonly RoleChoice[], branches: readonly BranchChoice[], today: string): EmployeeForm {
  return {
    displayName: '',
    email: '',
    phone: '',
    employeeCode: '',
    branchId: defaultBranchId(branches),
    roleId: defaultRoleId(roles),
    hiredOn: today,
    notes: '',
    attendanceRequired: true,
    meal: '',
    payType: 'fixed',
    wage: '',
    share: '',
    jobRates: [],
    effectiveFrom: today,
    effectiveTouched: false,
  };
}

export function formFromEmployee(employee: Employee, today: string): EmployeeForm {
  const scheme = employee.compensation ?? null;
  return {
    displayName: employee.displayName,
    email: employee.email ?? '',
    phone: employee.phone ?? '',
    employeeCode: employee.employeeCode ?? '',
    branchId: employee.branch?.id ?? '',
    roleId: employee.role?.id ?? '',
    hiredOn: employee.hiredOn ?? '',
    notes: employee.notes ?? '',
    attendanceRequired: employee.attendanceRequired !== false,
    meal: employee.mealAllowanceAmount == null ? '' : formatThousands(employee.mealAllowanceAmount),
    payType: scheme?.type ?? 'fixed',
    wage: scheme && scheme.baseSalary !== 0 ? formatThousands(scheme.baseSalary) : '',
    share: scheme && scheme.type !== 'fixed' ? String(scheme.employeeSharePercent) : '',
    jobRates: (scheme?.jobRates ?? []).map((rate) => ({ name: rate.name, percent: String(rate.employeeSharePercent) })),
    effectiveFrom: scheme?.effectiveFrom ?? today,
    effectiveTouched: false,
  };
}

/** "Tanggal masuk" changed: "Berlaku" follows it until edited by hand. */
export function withHiredOn(form: EmployeeForm, hiredOn: string): EmployeeForm {
  return form.effectiveTouched ? { ...form, hiredOn } : { ...form, hiredOn, effectiveFrom: hiredOn };
}

export function withEffectiveFrom(form: EmployeeForm, effectiveFrom: string): EmployeeForm {
  return { ...form, effectiveFrom, effectiveTouched: true };
}

export interface PayAmounts {
  baseSalary: number;
  companySharePercent: number;
}

/** The wage and shares the form means, or nothing when they do not read. */
export function payAmounts(form: Pick<EmployeeForm, 'payType' | 'wage' | 'share'>): PayAmounts | undefined {
  let wage = 0;
  if (form.payType !== 'percentage') {
    const read = form.wage.trim() === '' ? undefined : readRupiah(form.wage);
    if (read === undefined) return undefined;
    wage = read;
  }
  if (form.payType === 'fixed') return { baseSalary: wage, companySharePercent: 0 };
  const share = wholePercent(form.share);
  if (share === undefined) return undefined;
  return { baseSalary: wage, companySharePercent: 100 - share };
}

/** Why the amounts do not read: the share for schemes with one, else the wage. */
export function payAmountsMessage(form: Pick<EmployeeForm, 'payType' | 'share'>): string {
  return form.payType !== 'fixed' && wholePercent(form.share) === undefined
    ? t('employees.form.shareInvalid')
    : t('employees.form.wageInvalid');
}

export function jobRatesFromForm(rows: readonly JobRateRow[]): Result<{ name: string; companySharePercent: number }[]> {
  const invalid = { ok: false as const, message: t('employees.form.ratesInvalid') };
  if (rows.length > MAX_JOB_RATES) return invalid;
  const seen = new Set<string>();
  const rates: { name: string; companySharePercent: number }[] = [];
  for (const row of rows) {
    const name = row.name.trim();
    if (name.length < 1 || [...name].length > MAX_RATE_NAME) return invalid;
    const key = name.toLocaleLowerCase('id');
    if (key === 'umum') return { ok: false, message: t('employees.form.generalReserved') };
    if (seen.has(key)) return invalid;
    seen.add(key);
    const percent = wholePercent(row.percent);
    if (percent === undefined) return invalid;
    rates.push({ name, companySharePercent: 100 - percent });
  }
  return { ok: true, value: rates };
}

export function canSaveNew(form: EmployeeForm, roles: readonly RoleChoice[]): boolean {
  return (
    form.displayName.trim().length >= 2 &&
    payAmounts(form) !== undefined &&
    roles.some((role) => role.assignable && role.id === form.roleId)
  );
}

export function createBody(form: EmployeeForm): Result<CreateEmployeeBody> {
  const amounts = payAmounts(form);
  if (!amounts) return { ok: false, message: payAmountsMessage(form) };
  const rates = form.payType === 'fixed' ? { ok: true as const, value: [] } : jobRatesFromForm(form.jobRates);
  if (!rates.ok) return rates;
  const effectiveFrom = form.effectiveFrom.trim();
  if (effectiveFrom !== '' && !isDate(effectiveFrom)) return { ok: false, message: t('employees.form.effectiveInvalid') };

  const compensation: CompensationBody = { type: form.payType, ...amounts };
  if (effectiveFrom !== '') compensation.effectiveFrom = effectiveFrom;
  if (form.payType !== 'fixed' && rates.value.length > 0) compensation.jobRates = rates.value;
  const body: CreateEmployeeBody = { displayName: form.displayName.trim(), compensation };
  const phone = form.phone.trim();
  const code = form.employeeCode.trim();
  if (phone) body.phone = phone;
  if (code) body.employeeCode = code;
  if (form.roleId) body.roleId = form.roleId;
  if (form.branchId) body.branchId = form.branchId;
  if (isDate(form.hiredOn)) body.hiredOn = form.hiredOn;
  if (!form.attendanceRequired) body.attendanceRequired = false;
  const meal = form.meal.trim() === '' ? undefined : readRupiah(form.meal);
  if (meal !== undefined) body.mealAllowanceAmount = meal;
  return { ok: true, value: body };
}

/** Whether the form asks for another scheme than the one in force (or the employee has none). */
export function schemeChanged(
  scheme: PayScheme | null | undefined,
  form: Pick<EmployeeForm, 'payType' | 'effectiveFrom'>,
  amounts: PayAmounts,
  rates: readonly { name: string; companySharePercent: number }[],
): boolean {
  if (!scheme) return true;
  if (
    scheme.type !== form.payType ||
    scheme.baseSalary !== amounts.baseSalary ||
    scheme.companySharePercent !== amounts.companySharePercent ||
    scheme.effectiveFrom !== form.effectiveFrom.trim()
  ) {
    return true;
  }
  if (form.payType === 'fixed') return false;
  const current = scheme.jobRates ?? [];
  return (
    current.length !== rates.length ||
    current.some((rate, index) => rate.name !== rates[index]!.name || rate.companySharePercent !== rates[index]!.companySharePercent)
  );
}

const orNull = (text: string) => (text.trim() === '' ? null : text.trim());

export function editBody(form: EmployeeForm, employee: Employee, roles: readonly RoleChoice[], branches: readonly BranchChoice[]): Result<EditEmployeeBody> {
  const amounts = payAmounts(form);
  if (!amounts) return { ok: false, message: payAmountsMessage(form) };
  const rates = form.payType === 'fixed' ? { ok: true as const, value: [] } : jobRatesFromForm(form.jobRates);
  if (!rates.ok) return rates;
  const changed = schemeChanged(employee.compensation, form, amounts, rates.value);
  if (changed && !isDate(form.effectiveFrom.trim())) return { ok: false, message: t('employees.form.effectiveInvalid') };

  const body: EditEmployeeBody = {
    displayName: form.displayName.trim(),
    email: orNull(form.email),
    phone: orNull(form.phone),
    employeeCode: orNull(form.employeeCode),
    notes: orNull(form.notes),
    hiredOn: form.hiredOn.trim() === '' ? null : form.hiredOn.trim(),
  };
  if (roles.length > 0 && form.roleId !== (employee.role?.id ?? '')) body.roleId = form.roleId === '' ? null : form.roleId;
  if (branches.length > 0 && form.branchId !== '') body.branchId = form.branchId;
  if (form.attendanceRequired !== (employee.attendanceRequired !== false)) body.attendanceRequired = form.attendanceRequired;
  const meal = form.meal.trim() === '' ? null : (readRupiah(form.meal) ?? null);
  if (meal !== (employee.mealAllowanceAmount ?? null)) body.mealAllowanceAmount = meal;
  if (changed) {
    const compensation: CompensationBody = { type: form.payType, ...amounts, effectiveFrom: form.effectiveFrom.trim() };
    if (form.payType !== 'fixed') compensation.jobRates = rates.value;
    body.compensation = compensation;
  }
  return { ok: true, value: body };
}

/** The roles the form offers: those that may be given, plus (when editing) the employee's own. */
export function roleOptions(roles: readonly RoleChoice[], currentRoleId?: string): RoleChoice[] {
  return roles.filter((role) => role.assignable || role.id === currentRoleId);
}

export type PeriodPhase = 'current' | 'upcoming' | 'closed';

/** Phases in the service's order: later than today is upcoming; the first holding today is current. */
export function periodPhases(history: readonly Pick<PayPeriod, 'effectiveFrom' | 'effectiveUntil'>[], today: string): PeriodPhase[] {
  let found = false;
  return history.map((period) => {
    if (period.effectiveFrom > today) return 'upcoming';
    if (!found && (period.effectiveUntil === null || period.effectiveUntil >= today)) {
      found = true;
      return 'current';
    }
    return 'closed';
  });
}

/** A scheme waits to start: an open-ended period begins after today. */
export function hasWaitingScheme(history: readonly Pick<PayPeriod, 'effectiveFrom' | 'effectiveUntil'>[], today: string): boolean {
  return history.some((period) => period.effectiveUntil === null && period.effectiveFrom > today);
}

/** "Umum" with the scheme's own share, then each job rate; empty without job rates. */
export function jobRateList(scheme: Pick<PayScheme, 'employeeSharePercent' | 'jobRates'>): { name: string; percent: string }[] {
  const rates = scheme.jobRates ?? [];
  if (rates.length === 0) return [];
  return [
    { name: t('employees.general'), percent: `${scheme.employeeSharePercent}%` },
    ...rates.map((rate) => ({ name: rate.name, percent: `${rate.employeeSharePercent}%` })),
  ];
}
