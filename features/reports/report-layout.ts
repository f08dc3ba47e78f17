// What each report kind shows, as data: the kinds in display order, the
// label of every field and whether it is money, and per kind the headline,
// the detail rows and the per-employee numbers. The builders below turn a
// report into the rows the screen draws; fields missing from an answer are
// left out.
import { formatRupiah } from '../../core/money';
import type { Report, ReportEmployee, ReportKind } from './api';
import { reports } from './texts';

export const REPORT_KINDS: readonly ReportKind[] = ['operational', 'attendance', 'jobs', 'kasbon', 'payroll', 'transactions'];

type FieldName = keyof typeof reports.field;

const MONEY_FIELDS: ReadonlySet<string> = new Set<FieldName>([
  'jobRevenue',
  'employeeShare',
  'companyShare',
  'allocatedAmount',
  'outstanding',
  'disbursements',
  'manualPayments',
  'payrollDeductions',
  'gross',
  'net',
  'commission',
  'mealAllowance',
  'bonus',
  'kasbonDeduction',
  'otherDeductions',
  'cashTotal',
  'nonCashTotal',
  'depositTotal',
  'storeSales',
  'outstandingKasbon',
  'netSalaryPaid',
  'manualKasbonPayments',
  'expenses',
  'result',
]);

export interface KindLayout {
  headline: FieldName;
  details: readonly FieldName[];
  perEmployee: readonly FieldName[];
}

export const KIND_LAYOUTS: Readonly<Record<Exclude<ReportKind, 'transactions'>, KindLayout>> = {
  attendance: {
    headline: 'present',
    details: ['late', 'halfDay', 'absent', 'other', 'total', 'presentPercent', 'mealEligible', 'missingCheckouts'],
    perEmployee: ['present', 'late', 'halfDay', 'absent', 'total'],
  },
  jobs: { headline: 'jobRevenue', details: ['jobCount', 'employeeShare', 'companyShare'], perEmployee: ['jobCount', 'employeeShare', 'companyShare'] },
  kasbon: {
    headline: 'outstanding',
    details: ['disbursements', 'manualPayments', 'payrollDeductions'],
    perEmployee: ['outstanding', 'disbursements', 'manualPayments', 'payrollDeductions'],
  },
  payroll: {
    headline: 'net',
    details: ['periodCount', 'gross', 'commission', 'mealAllowance', 'bonus', 'kasbonDeduction', 'otherDeductions'],
    perEmployee: ['gross', 'net', 'commission', 'bonus', 'kasbonDeduction', 'otherDeductions'],
  },
  operational: {
    headline: 'result',
    details: ['jobRevenue', 'expenses', 'netSalaryPaid', 'outstandingKasbon', 'manualKasbonPayments', 'storeSales'],
    perEmployee: [],
  },
};

export function kindLabel(kind: ReportKind): string {
  return reports.kind[kind];
}

/** The field's label; a field without one is shown under its own key. */
export function fieldLabel(field: string): string {
  return (reports.field as Record<string, string>)[field] ?? field;
}

/** Money as Rupiah, any other number as plain digits. */
export function fieldValue(field: string, value: number): string {
  return MONEY_FIELDS.has(field) ? formatRupiah(value) : String(value);
}

export interface FieldRow {
  field: string;
  label: string;
  value: string;
}

function numberIn(figures: Readonly<Record<string, unknown>> | undefined, field: string): number | undefined {
  const value = figures?.[field];
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

function rowsOf(fields: readonly string[], figures: Readonly<Record<string, unknown>> | undefined): FieldRow[] {
  return fields.flatMap((field) => {
    const value = numberIn(figures, field);
    return value === undefined ? [] : [{ field, label: fieldLabel(field), value: fieldValue(field, value) }];
  });
}

/** The headline: its label and value, or the kind's label alone when the answer lacks the field. */
export function headlineOf(kind: Exclude<ReportKind, 'transactions'>, report: Report): { label: string; value?: string } {
  const field = KIND_LAYOUTS[kind].headline;
  const value = numberIn(report.totals, field);
  return value === undefined ? { label: kindLabel(kind) } : { label: fieldLabel(field), value: fieldValue(field, value) };
}

export function detailRows(kind: Exclude<ReportKind, 'transactions'>, report: Report): FieldRow[] {
  return rowsOf(KIND_LAYOUTS[kind].details, report.totals);
}

export interface EmployeeCard {
  key: string;
  title: string;
  /** The value of the kind's first per-employee field, beside the title. */
  lead?: string;
  rows: FieldRow[];
}

export function employeeName(employee: ReportEmployee): string {
  return employee.displayName?.trim() ? employee.displayName : employee.employeeId;
}

/** One card per employee, or none when the kind has no per-employee numbers. */
export function employeeCards(kind: Exclude<ReportKind, 'transactions'>, report: Report): EmployeeCard[] {
  const fields = KIND_LAYOUTS[kind].perEmployee;
  const leadField = fields[0];
  if (leadField === undefined) return [];
  return (report.employees ?? []).map((employee, index) => {
    const lead = numberIn(employee, leadField);
    return {
      key: `${employee.employeeId}-${index}`,
      title: employeeName(employee),
      lead: lead === undefined ? undefined : fieldValue(leadField, lead),
      rows: rowsOf(fields, employee),
    };
  });
}
