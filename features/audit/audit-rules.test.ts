// Runs in America/Los_Angeles (vitest.config.ts): any day or time taken from
// the device instead of the organization's zone shows up here.
import { describe, expect, it } from 'vitest';
import { actionLabel, auditParams, auditTimeLabel, auditToday, initialAuditFilter, snapshotText, type AuditFilter } from './audit-rules';

const filter = (changes: Partial<AuditFilter>): AuditFilter => ({ ...initialAuditFilter, ...changes });

describe('auditParams', () => {
  it.each([
    ['the default 14 days send no dates', filter({}), { limit: 50 }],
    ['7 days end on today', filter({ range: '7' }), { from: '2025-03-04', to: '2025-03-10', limit: 50 }],
    ['30 days cross a month', filter({ range: '30' }), { from: '2025-02-09', to: '2025-03-10', limit: 50 }],
    ['90 days', filter({ range: '90' }), { from: '2024-12-11', to: '2025-03-10', limit: 50 }],
    ['custom with both dates as typed', filter({ range: 'custom', from: '2025-01-01', to: '2025-01-31' }), { from: '2025-01-01', to: '2025-01-31', limit: 50 }],
    ['custom with neither date is the default range', filter({ range: 'custom' }), { limit: 50 }],
    ['the action, trimmed', filter({ action: ' role.create ' }), { action: 'role.create', limit: 50 }],
    ['a blank action is every action', filter({ action: '  ', range: '7' }), { from: '2025-03-04', to: '2025-03-10', limit: 50 }],
  ])('%s', (_, given, expected) => {
    expect(auditParams(given, '2025-03-10')).toEqual(expected);
  });

  it('refuses a custom range with only one date', () => {
    expect(auditParams(filter({ range: 'custom', from: '2025-03-01' }), '2025-03-10')).toBeUndefined();
    expect(auditParams(filter({ range: 'custom', to: '2025-03-01' }), '2025-03-10')).toBeUndefined();
  });

  it('keeps the order the service reads: dates, action, limit', () => {
    const params = auditParams(filter({ range: '7', action: 'payroll.lock' }), '2025-03-10');
    expect(Object.keys(params ?? {})).toEqual(['from', 'to', 'action', 'limit']);
  });
});

describe('auditToday', () => {
  // 2025-03-10 17:30 UTC: 00:30 on the 11th in Jakarta, still the 10th in Los Angeles.
  const now = Date.UTC(2025, 2, 10, 17, 30);

  it("takes the service's today when the list has one", () => {
    expect(auditToday('2025-03-09', 'Asia/Jakarta', now)).toBe('2025-03-09');
  });

  it("falls back to the organization's date, not the device's", () => {
    expect(auditToday(undefined, 'Asia/Jakarta', now)).toBe('2025-03-11');
    expect(auditParams(filter({ range: '7' }), auditToday(undefined, 'Asia/Jakarta', now))).toEqual({
      from: '2025-03-05',
      to: '2025-03-11',
      limit: 50,
    });
  });
});

describe('auditTimeLabel for a Jakarta organization', () => {
  it.each([
    ['a morning entry', '2025-03-10T00:52:00.000Z', '2025-03-10', '10 Mar 07:52'],
    ["just after Jakarta's midnight, the evening before on the device", '2025-03-10T17:10:00.000Z', '2025-03-11', '11 Mar 00:10'],
    ['filed under the previous day by the organization', '2025-03-10T17:10:00.000Z', '2025-03-10', '10 Mar · 11 Mar 00:10'],
    ['an unreadable time leaves the day', 'kemarin', '2025-03-10', '10 Mar'],
  ])('%s', (_, createdAt, localDate, label) => {
    expect(auditTimeLabel({ createdAt, localDate }, 'Asia/Jakarta')).toBe(label);
  });
});

describe('labels and snapshots', () => {
  it('names known actions and shows others unchanged', () => {
    expect(actionLabel('attendance.correct')).toBe('Koreksi absensi');
    expect(actionLabel('organization.create')).toBe('organization.create');
    expect(actionLabel('toString')).toBe('toString');
  });

  it('writes JSON with two spaces and nothing for null', () => {
    expect(snapshotText(null)).toBeUndefined();
    expect(snapshotText(undefined)).toBeUndefined();
    expect(snapshotText({})).toBe('{}');
    expect(snapshotText({ status: 'late', score: 75 })).toBe('{\n  "status": "late",\n  "score": 75\n}');
  });
});
