// What the new-job form decides: its layout from the permissions, the share
// rate options, the division total and presets, and the save checks in
// their order. Pure: no request, no state.
import { can } from '../../core/access';
import type { AssigneeBranch, AssigneeCompensation } from '../../core/assignee-directory';
import { t } from '../../core/catalogue/translate';
import type { Me } from '../../core/me';
import type { NewAssignment, NewJob } from './api';
import { readFee } from './job-rules';

export type FormLayout = 'none' | 'others' | 'own';

export function formLayout(me: Me): FormLayout {
  if (can(me, 'job.create_for_others')) return 'others';
  if (can(me, 'job.create_own')) return 'own';
  return 'none';
}

export interface RateOption {
  value: string;
  label: string;
}

/** "Umum" with the general percent first, then each job rate; `separator` goes between name and percent. */
export function rateOptions(compensation: AssigneeCompensation | null | undefined, separator: string): RateOption[] {
  if (!compensation) return [];
  return [
    { value: '', label: `${t('jobs.form.generalRate')}${separator}${compensation.employeeSharePercent}%` },
    ...compensation.jobRates.map((rate) => ({ value: rate.id, label: `${rate.name}${separator}${rate.employeeSharePercent}%` })),
  ];
}

export function hasJobRates(compensation: AssigneeCompensation | null | undefined): boolean {
  return (compensation?.jobRates.length ?? 0) > 0;
}

export interface AssigneeRow {
  key: string;
  employeeId: string;
  percent: string;
  shareRateId: string;
}

const DIGITS = /^\d+$/;

/** The total of the percentage fields that hold digits alone. */
export function totalPercent(rows: readonly AssigneeRow[]): number {
  return rows.reduce((sum, row) => (DIGITS.test(row.percent) ? sum + Number(row.percent) : sum), 0);
}

/** A new card's percentage: what is left to 100 when that is positive, else empty. */
export function presetPercent(rows: readonly AssigneeRow[]): string {
  const left = 100 - totalPercent(rows);
  return left > 0 ? String(left) : '';
}

/** The start branch: the principal's own when active, else the first active one. */
export function startBranch(me: Me, branches: readonly AssigneeBranch[]): string {
  const own = me.employee?.branchId;
  if (own && branches.some((b) => b.id === own)) return own;
  return branches[0]?.id ?? '';
}

/** The receipt photo can go with the job the principal will be able to edit. */
export function photoAllowed(me: Me, rows: readonly AssigneeRow[]): boolean {
  if (can(me, 'job.update_all')) return true;
  const employeeId = me.employee?.id;
  if (!can(me, 'job.update_own') || !employeeId) return false;
  return rows.length === 0 || rows.some((row) => row.employeeId === employeeId);
}

/** The own share-rate select: while nobody is listed and the own scheme has job rates. */
export function showsOwnRate(rows: readonly AssigneeRow[], ownCompensation: AssigneeCompensation | null | undefined): boolean {
  return rows.length === 0 && hasJobRates(ownCompensation);
}

export interface FormState {
  description: string;
  fee: string;
  branchId: string;
  receiptNumber: string;
  receiptDate: string;
  rows: readonly AssigneeRow[];
  ownRateId: string;
}

export type SaveCheck = { ok: true; body: NewJob } | { ok: false; error: string };

/** Saving steps 1 to 5: the checks in order, then the request body. */
export function newJobRequest(me: Me, form: FormState, ownCompensation: AssigneeCompensation | null | undefined): SaveCheck {
  const fee = readFee(form.fee);
  if (fee === undefined) return { ok: false, error: t('jobs.feeRule') };
  const forOthers = can(me, 'job.create_for_others');
  if (forOthers && !can(me, 'job.create_own') && form.rows.length === 0) return { ok: false, error: t('jobs.form.pickEmployee') };
  let assignments: NewAssignment[] | undefined;
  if (form.rows.length > 0 && forOthers) {
    const valid = form.rows.every((row) => DIGITS.test(row.percent) && Number(row.percent) >= 1 && Number(row.percent) <= 100);
    if (!valid || totalPercent(form.rows) !== 100) return { ok: false, error: t('jobs.form.allocationRule') };
    assignments = form.rows.map((row) => ({
      employeeId: row.employeeId,
      allocationPercent: Number(row.percent),
      ...(row.shareRateId ? { shareRateId: row.shareRateId } : {}),
    }));
  } else if (me.employee && hasJobRates(ownCompensation)) {
    assignments = [{ employeeId: me.employee.id, allocationPercent: 100, ...(form.ownRateId ? { shareRateId: form.ownRateId } : {}) }];
  }
  const body: NewJob = { description: form.description.trim(), grossLaborAmount: fee };
  const receiptNumber = form.receiptNumber.trim();
  if (receiptNumber) body.receiptNumber = receiptNumber;
  if (form.receiptDate) body.receiptDate = form.receiptDate;
  if (assignments) body.assignments = assignments;
  if (forOthers && form.branchId) body.branchId = form.branchId;
  return { ok: true, body };
}
