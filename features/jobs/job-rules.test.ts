import { describe, expect, it } from 'vitest';
import { principal } from '../../core/frame/test-principals';
import type { PayrollLine, PayrollPeriod } from '../payroll/period-api';
import type { Job, JobAssignment } from './api';
import {
  assigneeNames,
  detailsEditRequest,
  feeEditRequest,
  monthJobShare,
  offeredActions,
  ownRowSubtitle,
  shouldRefill,
  showsDescriptionFact,
  statusLabel,
  statusTone,
  versionKey,
  type OfferedActions,
} from './job-rules';

function assignment(employeeId: string, change: Partial<JobAssignment> = {}): JobAssignment {
  return {
    id: `a-${employeeId}`,
    employeeId,
    employeeDisplayName: 'Budi Santoso',
    allocationPercent: 100,
    allocatedAmount: 100000,
    compensationType: 'percentage',
    companySharePercent: 40,
    employeeShareAmount: 60000,
    shareRateName: null,
    ...change,
  };
}

function job(change: Partial<Job> = {}): Job {
  return {
    id: 'job-1',
    description: 'Ganti oli mesin',
    grossLaborAmount: 100000,
    employeeShareAmount: 60000,
    companyShareAmount: 40000,
    status: 'in_progress',
    localDate: '2026-03-16',
    createdAt: '2026-03-16T02:05:00.000Z',
    updatedAt: '2026-03-16T02:05:00.000Z',
    receiptNumber: null,
    receiptDate: null,
    receiptHasPhoto: false,
    branchName: 'Jakarta',
    cancellationReason: null,
    rejectionReason: null,
    assignments: [assignment('emp-2')],
    ...change,
  };
}

const me = (permissions: string[]) => principal({ permissions, modules: ['jobs'] });
const offered = (a: OfferedActions) => (Object.keys(a) as (keyof OfferedActions)[]).filter((k) => a[k]).sort();

describe('offeredActions', () => {
  const mine = [assignment('emp-1')];
  const shared = [assignment('emp-1', { allocationPercent: 50 }), assignment('emp-2', { allocationPercent: 50 })];
  const cases: [string, string[], Partial<Job>, string[]][] = [
    ['cashier on a waiting job', ['job.accept', 'job.view_all'], {}, ['accept', 'reject']],
    ['cashier who is its assignee may only reject', ['job.accept'], { assignments: mine }, ['reject']],
    ['assignee with role.manage may accept', ['job.accept', 'role.manage'], { assignments: mine }, ['accept', 'reject']],
    ['cashier on an accepted job', ['job.accept'], { status: 'accepted' }, []],
    [
      'owner on a waiting job',
      ['job.accept', 'job.approve', 'job.cancel', 'job.update_all', 'role.manage'],
      {},
      ['accept', 'cancel', 'edit', 'feeInEdit', 'photo', 'reject'],
    ],
    [
      'owner on an accepted job with a photo',
      ['job.accept', 'job.approve', 'job.cancel', 'job.update_all'],
      { status: 'accepted', receiptHasPhoto: true },
      ['cancel', 'complete', 'feeOnly'],
    ],
    ['owner on an accepted job without a photo', ['job.update_all'], { status: 'accepted' }, ['complete', 'feeOnly', 'photo']],
    ['owner on a completed job', ['job.update_all', 'job.cancel'], { status: 'completed' }, ['feeOnly']],
    ['nothing on a rejected job', ['job.update_all', 'job.cancel', 'job.accept'], { status: 'rejected' }, []],
    ['approver completes', ['job.approve'], { status: 'accepted' }, ['complete']],
    ['sole assignee edits with the fee', ['job.update_own'], { assignments: mine }, ['edit', 'feeInEdit', 'photo']],
    ['one of two assignees edits without the fee', ['job.update_own'], { assignments: shared }, ['edit', 'photo']],
    ['update_own on someone else’s job', ['job.update_own'], {}, []],
    ['own accepted job: no fee change after approval', ['job.update_own'], { assignments: mine, status: 'accepted' }, ['photo']],
    ['draft counts as open', ['job.accept'], { status: 'draft' }, ['accept', 'reject']],
  ];
  it.each(cases)('%s', (_label, permissions, change, expected) => {
    expect(offered(offeredActions(job(change), me(permissions)))).toEqual([...expected].sort());
  });
});

describe('statuses', () => {
  it.each([
    ['draft', 'Draf', 'neutral'],
    ['in_progress', 'Menunggu kasir', 'warning'],
    ['accepted', 'Disetujui', 'success'],
    ['completed', 'Selesai', 'success'],
    ['cancelled', 'Dibatalkan', 'danger'],
    ['rejected', 'Ditolak', 'danger'],
    ['archived', 'archived', 'neutral'],
  ])('%s', (status, label, tone) => {
    expect(statusLabel(status)).toBe(label);
    expect(statusTone(status)).toBe(tone);
  });
});

describe('rows', () => {
  it('names distinct assignees by first word when there are several', () => {
    const names = (...list: string[]) => assigneeNames(job({ assignments: list.map((n, i) => assignment(`e${i}`, { employeeDisplayName: n })) }));
    expect(names(' Budi Santoso ')).toBe('Budi Santoso');
    expect(names('Budi Santoso', 'Siti Aminah')).toBe('Budi, Siti');
    expect(names('Budi Santoso', 'Budi Santoso ')).toBe('Budi Santoso');
  });

  it('shows the own share unless dropped or fixed, and the time only today', () => {
    const owner = me(['job.view_own']);
    const own = (change: Partial<Job>, a: Partial<JobAssignment> = {}) =>
      ownRowSubtitle(job({ assignments: [assignment('emp-1', a)], ...change }), owner, '2026-03-16', 'Asia/Jakarta');
    expect(own({})).toBe('Rp100.000 · bagian Rp60.000 · 09:05');
    expect(own({ localDate: '2026-03-15' })).toBe('Rp100.000 · bagian Rp60.000');
    expect(own({ status: 'rejected' })).toBe('Rp100.000 · 09:05');
    expect(own({}, { compensationType: 'fixed' })).toBe('Rp100.000 · 09:05');
  });

  it('repeats a description as a fact from 49 characters', () => {
    expect(showsDescriptionFact('x'.repeat(48))).toBe(false);
    expect(showsDescriptionFact('x'.repeat(49))).toBe(true);
  });
});

describe('edit requests', () => {
  const current = job({ grossLaborAmount: 100000 });
  const form = { description: '  Ganti oli  ', fee: '100.000', receiptNumber: ' ', receiptDate: '' };
  it.each([
    ['unchanged fee is not sent', '100.000', { ok: true, fee: undefined }],
    ['a changed fee is sent', '150.000', { ok: true, fee: 150000 }],
    ['zero is a fee', '0', { ok: true, fee: 0 }],
    ['empty is refused', '', { ok: false, fee: undefined }],
    ['a decimal comma is refused', '1.000,50', { ok: false, fee: undefined }],
    ['a trailing comma is refused', '1000,00', { ok: false, fee: undefined }],
  ] as [string, string, { ok: boolean; fee: number | undefined }][])('%s', (_label, fee, expected) => {
    for (const request of [detailsEditRequest(current, 'v1', { ...form, fee }, true), feeEditRequest(current, 'v1', fee)]) {
      if (!expected.ok) {
        expect(request).toEqual({ ok: false, error: 'Upah jasa harus angka tanpa sen.' });
        continue;
      }
      expect(request.ok).toBe(true);
      if (request.ok) expect(request.body.grossLaborAmount).toBe(expected.fee);
    }
  });

  it('sends trimmed details, nulls for cleared fields and the filled version', () => {
    expect(detailsEditRequest(current, 'v7', { ...form, fee: 'anything' }, false)).toEqual({
      ok: true,
      body: { updatedAt: 'v7', description: 'Ganti oli', receiptNumber: null, receiptDate: null },
    });
  });
});

describe('shouldRefill', () => {
  const v1 = job();
  const v2 = job({ updatedAt: '2026-03-16T03:00:00.000Z' });
  it.each([
    ['first fill', undefined, v1, false, true],
    ['same version', versionKey(v1), v1, false, false],
    ['newer version, untouched', versionKey(v1), v2, false, true],
    ['newer version, typed into', versionKey(v1), v2, true, false],
    ['another job, untouched', versionKey(v1), job({ id: 'job-2' }), false, true],
  ] as const)('%s', (_label, filled, next, touched, expected) => {
    expect(shouldRefill(filled, next, touched)).toBe(expected);
  });
});

describe('monthJobShare', () => {
  const period = (month: number, status: string, share?: number): PayrollPeriod => ({
    id: `p-${month}-${status}`,
    year: 2026,
    month,
    period: `2026-${String(month).padStart(2, '0')}`,
    from: '',
    to: '',
    status,
    paidAt: null,
    payrolls: share === undefined ? [] : [{ jobEmployeeShare: share } as PayrollLine],
  });
  it.each([
    ['this month live', [period(12, 'draft', 175000), period(11, 'paid', 90000)], 175000],
    ['a cancelled period is passed over for the live one', [period(12, 'cancelled', 5), period(12, 'draft', 60000)], 60000],
    ['only last month', [period(11, 'paid', 90000)], undefined],
    ['this month without a line', [period(12, 'draft')], undefined],
    ['nothing loaded', undefined, undefined],
  ] as const)('%s', (_name, periods, share) => {
    expect(monthJobShare(periods as readonly PayrollPeriod[] | undefined, '2026-12-17')).toBe(share);
  });
});
