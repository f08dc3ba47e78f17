import { describe, expect, it } from 'vitest';
import type { Employee } from './api';
import type { TeamDayRow } from './team-day';
import { chosenChip, visibleEmployees } from './team-rules';

const person = (id: string, displayName: string, employeeCode: string | null = null): Employee => ({
  id,
  displayName,
  employeeCode,
  phone: null,
  status: 'active',
  role: null,
  branch: null,
  avatarVersion: null,
});
const employees = [person('a', 'Agus Setiawan', 'BMJ-004'), person('b', 'Budi Santoso', 'BMJ-003'), person('c', 'Citra')];
const rows = new Map<string, TeamDayRow>([
  ['a', { status: 'late', record: null }],
  ['b', { status: 'present', record: null }],
]);

describe('the chosen chip', () => {
  it.each([
    ['the address wins', 'late', 'review', 'late'],
    ['the hand without an address', undefined, 'review', 'review'],
    ['all at first', undefined, 'all', 'all'],
  ] as const)('%s', (_, address, hand, expected) => {
    expect(chosenChip(address, hand)).toBe(expected);
  });
});

describe('visible employees', () => {
  it.each([
    ['a status keeps its rows', 'late', '', ['a']],
    ['nobody without a staff day row matches a status', 'not_yet', '', []],
    ['all keeps everyone', 'all', '', ['a', 'b', 'c']],
    ['search by name, any case', 'all', '  SETIA ', ['a']],
    ['search by code', 'all', 'bmj-003', ['b']],
    ['status and search together', 'present', 'agus', []],
  ] as const)('%s', (_, chip, search, ids) => {
    expect(visibleEmployees(employees, rows, chip, search).map((e) => e.id)).toEqual(ids);
  });

  it('ignores the status while records have not loaded', () => {
    expect(visibleEmployees(employees, undefined, 'late', '').map((e) => e.id)).toEqual(['a', 'b', 'c']);
  });
});
