// A payroll line for tests: every amount 0 unless given.
import type { PayrollLine } from './period-api';

export function payLine(fields: Partial<PayrollLine> = {}): PayrollLine {
  return {
    id: 'p1-e1',
    employeeId: 'e1',
    employeeDisplayName: 'Budi Santoso',
    compensationType: 'fixed',
    baseSalary: 0,
    fixedSalary: 0,
    paidAttendanceDays: 0,
    halfAttendanceDays: 0,
    customDays: 0,
    jobCount: 0,
    jobEmployeeShare: 0,
    jobCompanyShare: 0,
    transactionBonus: 0,
    transactionBonusNote: null,
    bonus: 0,
    bonusSource: 'none',
    bonusNote: null,
    bonusPresentDays: null,
    bonusAbsentDays: null,
    mealAllowance: 0,
    mealEligibleDays: 0,
    mealAllowanceRate: 0,
    gross: 0,
    kasbonDeduction: 0,
    otherDeduction: 0,
    attendanceDeduction: 0,
    net: 0,
    ...fields,
  };
}
