// What the pay settings and the bonus screen decide: the pay-scheme summary,
// the staff listed, the status lists and the checks before saving.
import { t } from '../../core/catalogue/translate';
import { formatRupiah, formatThousands, readRupiah } from '../../core/money';
import type { Employee, PayScheme } from '../employees/api';
import type { BonusRule, BonusStatus } from './api';

/** "Gaji harian · Rp120.000/hari", "Persentase · 2 jenis", "Persentase · 50%"; null without a scheme. */
export function schemeSummary(scheme: Pick<PayScheme, 'type' | 'baseSalary' | 'employeeSharePercent' | 'jobRates'> | null | undefined): string | null {
  if (!scheme) return null;
  const type = t(`paySettings.scheme.${scheme.type}`);
  if (scheme.type === 'percentage') {
    const rates = scheme.jobRates?.length ?? 0;
    return `${type} · ${rates > 0 ? t('paySettings.jobRateCount', { count: rates }) : `${scheme.employeeSharePercent}%`}`;
  }
  return `${type} · ${formatRupiah(scheme.baseSalary)}${t('paySettings.perDay')}`;
}

/** Active employees counted as staff. */
export function payrollStaff(employees: readonly Employee[]): Employee[] {
  return employees.filter((e) => e.status === 'active' && e.countsAsStaff !== false);
}

export interface StatusLists {
  presentStatuses: BonusStatus[];
  absentStatuses: BonusStatus[];
}

/** One press: a status chosen in one list leaves the other; chosen again, it leaves its list. */
export function toggleStatus(lists: StatusLists, list: keyof StatusLists, status: BonusStatus): StatusLists {
  const other: keyof StatusLists = list === 'presentStatuses' ? 'absentStatuses' : 'presentStatuses';
  const chosen = lists[list].includes(status);
  return {
    [list]: chosen ? lists[list].filter((s) => s !== status) : [...lists[list], status],
    [other]: lists[other].filter((s) => s !== status),
  } as unknown as StatusLists;
}

export interface RuleForm extends StatusLists {
  enabled: boolean;
  amountText: string;
  minText: string;
  limitText: string;
}

/** The form as the loaded rule fills it: the amount only when above 0. */
export function ruleForm(rule: BonusRule): RuleForm {
  return {
    enabled: rule.enabled,
    amountText: rule.amount > 0 ? formatThousands(rule.amount) : '',
    minText: String(rule.minPresentDays),
    limitText: String(rule.absentLimit),
    presentStatuses: [...rule.presentStatuses],
    absentStatuses: [...rule.absentStatuses],
  };
}

function days(text: string, min: number): number | undefined {
  if (!/^\d{1,2}$/.test(text.trim())) return undefined;
  const n = Number(text.trim());
  return n >= min && n <= 31 ? n : undefined;
}

export type RuleCheck = { ok: true; rule: BonusRule } | { ok: false; message: string };

/** The checks in order: amount and both day counts, an amount when enabled, a present status. */
export function checkRule(form: RuleForm): RuleCheck {
  const amount = readRupiah(form.amountText, 0, 0);
  const minPresentDays = days(form.minText, 0);
  const absentLimit = days(form.limitText, 1);
  if (amount === undefined || minPresentDays === undefined || absentLimit === undefined) {
    return { ok: false, message: t('payrollBonus.invalid') };
  }
  if (form.enabled && amount === 0) return { ok: false, message: t('payrollBonus.amountNeeded') };
  if (form.presentStatuses.length === 0) return { ok: false, message: t('payrollBonus.presentNeeded') };
  return {
    ok: true,
    rule: {
      enabled: form.enabled,
      amount,
      minPresentDays,
      absentLimit,
      presentStatuses: form.presentStatuses,
      absentStatuses: form.absentStatuses,
    },
  };
}

/** The field text of a stored amount: empty for null, "0" for 0. */
export function employeeAmountText(amount: number | null): string {
  return amount === null ? '' : formatThousands(amount);
}

/** Empty sends null (back to the rule); otherwise whole Rupiah from 0, or nothing when it does not read. */
export function readEmployeeAmount(text: string): { ok: true; amount: number | null } | { ok: false } {
  if (text.trim() === '') return { ok: true, amount: null };
  const amount = readRupiah(text, undefined, 0);
  return amount === undefined ? { ok: false } : { ok: true, amount };
}
