import { describe, expect, it } from 'vitest';
import type { Transaction } from './api';
import { amountInvalid, correctionPreset, correctionRequest, readAmount } from './form-rules';

const transaction: Transaction = {
  id: 't-1',
  number: 'TRX-20260316-0001',
  status: 'posted',
  amount: 1250000,
  paymentType: 'non_cash',
  note: 'Servis Avanza',
  localDate: '2026-03-16',
  createdAt: '2026-03-16T02:00:00.000Z',
  employeeId: 'emp-1',
  employeeDisplayName: 'Rina Marlina',
  branchName: 'Jakarta',
  voidReason: null,
  voidedAt: null,
};

describe('the amount field', () => {
  it.each([
    ['', undefined, false],
    ['0', undefined, true],
    ['1.500,5', undefined, true],
    ['25.000,50', undefined, true],
    ['1.500', 1500, false],
    ['1', 1, false],
  ])('%j reads as %j (hint shown: %j)', (text, amount, invalid) => {
    expect(readAmount(text)).toBe(amount);
    expect(amountInvalid(text)).toBe(invalid);
  });
});

describe('correctionRequest', () => {
  const preset = correctionPreset(transaction);

  it('presets the current values, the amount with dots', () => {
    expect(preset).toEqual({ paymentType: 'non_cash', amountText: '1.250.000', note: 'Servis Avanza' });
  });

  it.each([
    ['only the note changed still sends the preset type and amount', { note: '  Ganti oli ' }, { paymentType: 'non_cash', amount: 1250000, note: 'Ganti oli' }],
    ['nothing changed sends type and amount, not the note', {}, { paymentType: 'non_cash', amount: 1250000 }],
    ['a blank amount is left out', { amountText: '  ' }, { paymentType: 'non_cash' }],
    ['a cleared note is sent empty', { note: '   ' }, { paymentType: 'non_cash', amount: 1250000, note: '' }],
    ['a new type and amount', { paymentType: 'cash' as const, amountText: '900.000' }, { paymentType: 'cash', amount: 900000 }],
  ])('%s', (_name, change, body) => {
    expect(correctionRequest(transaction, { ...preset, ...change })).toEqual({ ok: true, body });
  });

  it('a note added where there was none is sent; an unchanged empty note is not', () => {
    const bare = { ...transaction, note: null };
    expect(correctionRequest(bare, { ...correctionPreset(bare), note: 'Baru' })).toEqual({ ok: true, body: { paymentType: 'non_cash', amount: 1250000, note: 'Baru' } });
    expect(correctionRequest(bare, correctionPreset(bare))).toEqual({ ok: true, body: { paymentType: 'non_cash', amount: 1250000 } });
  });

  it.each(['0', '1.500,5', 'abc'])('refuses the amount %j', (amountText) => {
    expect(correctionRequest(transaction, { ...preset, amountText })).toEqual({ ok: false, reason: 'amount' });
  });
});
