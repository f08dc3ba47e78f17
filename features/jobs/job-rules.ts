// What the jobs screens decide from the principal and the records: the
// presentation, the statuses, the actions offered, the rows' lines and the
// checks of the edit dialogs. Pure: no request, no state.
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { formatTime } from '../../core/datetime';
import type { Me } from '../../core/me';
import { formatRupiah, readRupiah } from '../../core/money';
import type { Tone } from '../../core/tones';
import type { PayrollPeriod } from '../payroll/period-api';
import type { Job, JobAssignment, JobEdit, JobFilter } from './api';

export type JobView = 'staff' | 'own';

export function jobView(me: Me): JobView {
  return can(me, 'job.view_all') ? 'staff' : 'own';
}

export function canRecordJobs(me: Me): boolean {
  return can(me, 'job.create_own') || can(me, 'job.create_for_others');
}

/** Own view: all, then waiting; staff view: waiting first. */
export function filterChips(view: JobView): JobFilter[] {
  return view === 'own' ? ['all', 'in_progress'] : ['in_progress', 'accepted', 'completed', 'all'];
}

const STATUS_TONES: Record<string, Tone> = {
  draft: 'neutral',
  in_progress: 'warning',
  accepted: 'success',
  completed: 'success',
  cancelled: 'danger',
  rejected: 'danger',
};
const KNOWN_STATUSES = Object.keys(STATUS_TONES);

export function statusTone(status: string): Tone {
  return STATUS_TONES[status] ?? 'neutral';
}

/** The status's label; a value the app does not know is shown unchanged. */
export function statusLabel(status: string): string {
  return KNOWN_STATUSES.includes(status) ? t(`jobs.status.${status as 'draft'}`) : status;
}

export function isOpen(status: string): boolean {
  return status === 'draft' || status === 'in_progress';
}

export function ownAssignment(job: Job, me: Me): JobAssignment | undefined {
  const employeeId = me.employee?.id;
  return employeeId ? job.assignments.find((a) => a.employeeId === employeeId) : undefined;
}

export function isAssignee(job: Job, me: Me): boolean {
  return ownAssignment(job, me) !== undefined;
}

export interface OfferedActions {
  accept: boolean;
  reject: boolean;
  complete: boolean;
  cancel: boolean;
  /** "Ubah pekerjaan": description, receipt fields and maybe the fee. */
  edit: boolean;
  /** The fee field inside "Ubah pekerjaan". */
  feeInEdit: boolean;
  /** "Ubah ongkos kerja" after approval. */
  feeOnly: boolean;
  photo: boolean;
}

export const NO_ACTIONS: OfferedActions = {
  accept: false,
  reject: false,
  complete: false,
  cancel: false,
  edit: false,
  feeInEdit: false,
  feeOnly: false,
  photo: false,
};

/** `job.update_all`, or `job.update_own` as an assignee. */
export function hasEditRight(job: Job, me: Me): boolean {
  return can(me, 'job.update_all') || (can(me, 'job.update_own') && isAssignee(job, me));
}

/** Whether the principal may change the fee at all (before or after approval). */
export function feeEditable(job: Job, me: Me): boolean {
  return can(me, 'job.update_all') || (can(me, 'job.update_own') && job.assignments.length === 1 && isAssignee(job, me));
}

export function offeredActions(job: Job, me: Me): OfferedActions {
  const open = isOpen(job.status);
  const editRight = hasEditRight(job, me);
  const settled = job.status === 'accepted' || job.status === 'completed';
  return {
    accept: can(me, 'job.accept') && open && (!isAssignee(job, me) || can(me, 'role.manage')),
    reject: can(me, 'job.accept') && open,
    complete: (can(me, 'job.approve') || can(me, 'job.update_all')) && job.status === 'accepted',
    cancel: can(me, 'job.cancel') && !['completed', 'cancelled', 'rejected'].includes(job.status),
    edit: editRight && open,
    feeInEdit: editRight && open && feeEditable(job, me),
    feeOnly: can(me, 'job.update_all') && settled,
    photo:
      editRight &&
      !['cancelled', 'completed', 'rejected'].includes(job.status) &&
      !(job.status === 'accepted' && job.receiptHasPhoto),
  };
}

/** Distinct trimmed names; with more than one, the first word of each. */
export function assigneeNames(job: Job): string {
  const names = [...new Set(job.assignments.map((a) => a.employeeDisplayName.trim()).filter(Boolean))];
  if (names.length <= 1) return names[0] ?? '';
  return names.map((name) => name.split(/\s+/)[0]).join(', ');
}

function recordingTime(job: Job, today: string, zone: string): string | undefined {
  return job.localDate === today ? formatTime(job.createdAt, zone) : undefined;
}

export function ownRowSubtitle(job: Job, me: Me, today: string, zone: string): string {
  const mine = ownAssignment(job, me);
  const counted = job.status !== 'rejected' && job.status !== 'cancelled';
  const share = mine && counted && mine.compensationType !== 'fixed' ? t('jobs.shareOf', { share: formatRupiah(mine.employeeShareAmount) }) : undefined;
  return [formatRupiah(job.grossLaborAmount), share, recordingTime(job, today, zone)].filter(Boolean).join(' · ');
}

export function staffRowSubtitle(job: Job, today: string, zone: string): string {
  const receipt = job.receiptNumber ? t('jobs.receiptOf', { number: job.receiptNumber }) : undefined;
  return [assigneeNames(job) || undefined, receipt, recordingTime(job, today, zone)].filter(Boolean).join(' · ');
}

/** The table's rows left by the search: description or receipt number, ignoring case. */
export function searchJobs(jobs: readonly Job[], search: string): Job[] {
  const wanted = search.trim().toLowerCase();
  if (!wanted) return [...jobs];
  return jobs.filter((job) => job.description.toLowerCase().includes(wanted) || (job.receiptNumber ?? '').toLowerCase().includes(wanted));
}

/** The employee percent of an assignment: none for a fixed wage. */
export function employeePercent(assignment: JobAssignment): number | undefined {
  return assignment.compensationType === 'fixed' ? undefined : 100 - assignment.companySharePercent;
}

/** The own view repeats the description as a fact only when the title may cut it. */
export function showsDescriptionFact(description: string): boolean {
  return description.length > 48;
}

/** Whole Rupiah, 0 or more; anything else (empty, a decimal comma) is refused. */
export function readFee(text: string): number | undefined {
  return readRupiah(text, undefined, 0);
}

export interface EditForm {
  description: string;
  fee: string;
  receiptNumber: string;
  receiptDate: string;
}

export function editFormOf(job: Job): EditForm {
  return {
    description: job.description,
    fee: String(job.grossLaborAmount),
    receiptNumber: job.receiptNumber ?? '',
    receiptDate: job.receiptDate ?? '',
  };
}

export type EditRequest = { ok: true; body: JobEdit } | { ok: false; error: string };

/** "Ubah pekerjaan": the details, and the fee only when it may be edited and changed. */
export function detailsEditRequest(job: Job, version: string, form: EditForm, withFee: boolean): EditRequest {
  const body: JobEdit = {
    updatedAt: version,
    description: form.description.trim(),
    receiptNumber: form.receiptNumber.trim() || null,
    receiptDate: form.receiptDate || null,
  };
  if (withFee) {
    const fee = readFee(form.fee);
    if (fee === undefined) return { ok: false, error: t('jobs.feeRule') };
    if (fee !== job.grossLaborAmount) body.grossLaborAmount = fee;
  }
  return { ok: true, body };
}

/** "Ubah ongkos kerja": the version and the fee when it changed. */
export function feeEditRequest(job: Job, version: string, fee: string): EditRequest {
  const amount = readFee(fee);
  if (amount === undefined) return { ok: false, error: t('jobs.feeRule') };
  return { ok: true, body: amount === job.grossLaborAmount ? { updatedAt: version } : { updatedAt: version, grossLaborAmount: amount } };
}

/** The version a form was filled from: another job or another `updatedAt` is a newer one. */
export function versionKey(job: Job): string {
  return `${job.id}@${job.updatedAt}`;
}

/**
 * Whether the form is filled again from `job`: when no fill happened yet, or
 * a newer version arrived and the user has not changed a field since the
 * last fill.
 */
export function shouldRefill(filledFrom: string | undefined, job: Job, touched: boolean): boolean {
  if (filledFrom === undefined) return true;
  return filledFrom !== versionKey(job) && !touched;
}

/**
 * The principal's job share so far this month: the first line of the own
 * period whose month is today's, unless that period was cancelled. No such
 * period (or line): nothing to show.
 */
export function monthJobShare(periods: readonly PayrollPeriod[] | undefined, today: string): number | undefined {
  const [year, month] = today.split('-').map(Number);
  const period = periods?.find((p) => p.year === year && p.month === month && p.status !== 'cancelled');
  return period?.payrolls?.[0]?.jobEmployeeShare;
}
