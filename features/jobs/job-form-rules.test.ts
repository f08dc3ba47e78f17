import { describe, expect, it } from 'vitest';
import type { AssigneeCompensation } from '../../core/assignee-directory';
import { principal } from '../../core/frame/test-principals';
import { newJobRequest, photoAllowed, presetPercent, rateOptions, showsOwnRate, totalPercent, type AssigneeRow, type FormState } from './job-form-rules';

const rates: AssigneeCompensation = {
  employeeSharePercent: 50,
  jobRates: [
    { id: 'r-servis', name: 'Servis', employeeSharePercent: 60 },
    { id: 'r-overhaul', name: 'Overhaul', employeeSharePercent: 70 },
  ],
};
const row = (employeeId: string, percent: string, shareRateId = ''): AssigneeRow => ({ key: employeeId, employeeId, percent, shareRateId });
const both = principal({ permissions: ['job.create_own', 'job.create_for_others', 'job.update_own'] });
const othersOnly = principal({ permissions: ['job.create_for_others'], employee: null });
const ownOnly = principal({ permissions: ['job.create_own', 'job.update_own'] });
const form = (change: Partial<FormState> = {}): FormState => ({
  description: ' Ganti oli mesin ',
  fee: '100.000',
  branchId: 'br-2',
  receiptNumber: '',
  receiptDate: '2026-03-16',
  rows: [],
  ownRateId: '',
  ...change,
});

describe('newJobRequest', () => {
  const refused: [string, typeof both, Partial<FormState>, string][] = [
    ['empty fee', both, { fee: '' }, 'Upah jasa harus angka tanpa sen.'],
    ['decimal comma', both, { fee: '1.000,50' }, 'Upah jasa harus angka tanpa sen.'],
    ['nobody listed without create_own', othersOnly, {}, 'Pilih karyawan'],
    ['60 and 50', both, { rows: [row('a', '60'), row('b', '50')] }, 'Jumlah alokasi harus tepat 100.'],
    ['a single 0', both, { rows: [row('a', '0')] }, 'Jumlah alokasi harus tepat 100.'],
    ['a single 101', both, { rows: [row('a', '101')] }, 'Jumlah alokasi harus tepat 100.'],
    ['50.0 beside 50', both, { rows: [row('a', '50.0'), row('b', '50')] }, 'Jumlah alokasi harus tepat 100.'],
    ['an empty percentage', both, { rows: [row('a', '100'), row('b', '')] }, 'Jumlah alokasi harus tepat 100.'],
  ];
  it.each(refused)('refuses %s', (_label, me, change, error) => {
    expect(newJobRequest(me, form(change), rates)).toEqual({ ok: false, error });
  });

  it('records a fee of 0 as the principal’s own job when nobody is listed', () => {
    expect(newJobRequest(both, form({ fee: '0' }), null)).toEqual({
      ok: true,
      body: { description: 'Ganti oli mesin', grossLaborAmount: 0, receiptDate: '2026-03-16', branchId: 'br-2' },
    });
  });

  it('sends the own rate as one assignment when the own scheme has rates', () => {
    const check = newJobRequest(ownOnly, form({ ownRateId: 'r-servis', receiptNumber: ' N-1 ' }), rates);
    expect(check).toEqual({
      ok: true,
      body: {
        description: 'Ganti oli mesin',
        grossLaborAmount: 100000,
        receiptNumber: 'N-1',
        receiptDate: '2026-03-16',
        assignments: [{ employeeId: 'emp-1', allocationPercent: 100, shareRateId: 'r-servis' }],
      },
    });
  });

  it('sends the listed division with chosen rates and the branch', () => {
    const check = newJobRequest(both, form({ rows: [row('a', '60', 'r-servis'), row('b', '40')], receiptDate: '' }), rates);
    expect(check).toEqual({
      ok: true,
      body: {
        description: 'Ganti oli mesin',
        grossLaborAmount: 100000,
        branchId: 'br-2',
        assignments: [
          { employeeId: 'a', allocationPercent: 60, shareRateId: 'r-servis' },
          { employeeId: 'b', allocationPercent: 40 },
        ],
      },
    });
  });
});

describe('division', () => {
  it.each([
    ['first card takes 100', [], '100'],
    ['second after 70 takes 30', [row('a', '70')], '30'],
    ['third after 70 and 30 stays empty', [row('a', '70'), row('b', '30')], ''],
    ['only digit-only fields count', [row('a', '70'), row('b', '2x')], '30'],
  ])('%s', (_label, rows, preset) => {
    expect(presetPercent(rows)).toBe(preset);
  });

  it('totals digit-only fields', () => {
    expect(totalPercent([row('a', '60'), row('b', '50.0'), row('c', '15')])).toBe(75);
  });

  it('labels rate options with their employee percent', () => {
    expect(rateOptions(rates, ' · ').map((o) => o.label)).toEqual(['Umum · 50%', 'Servis · 60%', 'Overhaul · 70%']);
    expect(rateOptions(rates, ' ').map((o) => o.value)).toEqual(['', 'r-servis', 'r-overhaul']);
  });

  it('brings the own rate back once every card is removed', () => {
    expect(showsOwnRate([row('a', '100')], rates)).toBe(false);
    expect(showsOwnRate([], rates)).toBe(true);
    expect(showsOwnRate([], { employeeSharePercent: 50, jobRates: [] })).toBe(false);
  });

  it('offers the photo for jobs the principal can edit', () => {
    expect(photoAllowed(ownOnly, [])).toBe(true);
    expect(photoAllowed(both, [row('emp-9', '100')])).toBe(false);
    expect(photoAllowed(both, [row('emp-1', '50'), row('emp-9', '50')])).toBe(true);
    expect(photoAllowed(principal({ permissions: ['job.update_all'], employee: null }), [row('emp-9', '100')])).toBe(true);
  });
});
