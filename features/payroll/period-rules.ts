// What a principal may do with a period, and which lines still need their full form.
import { can } from '../../core/access';
import type { Me } from '../../core/me';
import { isFrozen } from './pay-figures';
import type { PayrollLine, PayrollPeriod } from './period-api';

export function canMarkPaid(me: Me, status: string): boolean {
  if (!can(me, 'payroll.mark_paid')) return false;
  if (status === 'locked') return true;
  return (status === 'calculated' || status === 'approved') && can(me, 'payroll.lock');
}

export function canCancel(me: Me, status: string): boolean {
  return (status === 'draft' || status === 'calculated') && can(me, 'payroll.calculate');
}

/** Days and bonuses change only while the period is neither frozen nor cancelled. */
export const isOpen = (status: string): boolean => !isFrozen(status) && status !== 'cancelled';

export function canEditDays(me: Me, status: string): boolean {
  return isOpen(status) && (can(me, 'payroll.calculate') || can(me, 'payroll.recalculate'));
}

export function canEditExtras(me: Me, status: string): boolean {
  return isOpen(status) && can(me, 'settings.manage');
}

/** Lines that came without their days: each is fetched in full on its own. */
export function summaryLines(period: PayrollPeriod | undefined): PayrollLine[] {
  return (period?.payrolls ?? []).filter((line) => line.days === undefined);
}

/** The period's lines, each replaced by its full form once that has arrived. */
export function withFullLines(period: PayrollPeriod, full: ReadonlyArray<PayrollLine | undefined>): PayrollLine[] {
  const byEmployee = new Map(full.filter((l): l is PayrollLine => l !== undefined).map((l) => [l.employeeId, l]));
  return (period.payrolls ?? []).map((line) => byEmployee.get(line.employeeId) ?? line);
}
