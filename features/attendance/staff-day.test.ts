import { describe, expect, it } from 'vitest';
import {
  exemptTally,
  filterStaffDay,
  relativeDateLabel,
  staffChips,
  staffCounts,
  staffDayRows,
  staffRowTexts,
  type StaffEmployee,
  type StaffRecord,
} from './staff-day';

const employee = (id: string, extra: Partial<StaffEmployee> = {}): StaffEmployee => ({ id, status: 'active', ...extra });
const record = (employeeId: string, status: string, extra: Partial<StaffRecord> = {}): StaffRecord => ({
  employeeId,
  status,
  needsReview: false,
  clockInFlags: ['NORMAL'],
  clockOutFlags: [],
  ...extra,
});

describe('relativeDateLabel', () => {
  it.each([
    ['2025-03-10', 'Hari ini'],
    ['2025-03-09', 'Kemarin'],
    ['2025-03-08', '8 Mar'],
    ['2025-03-11', '11 Mar'],
  ])('%s with today 2025-03-10 → %s', (date, label) => {
    expect(relativeDateLabel(date, '2025-03-10')).toBe(label);
  });

  it('counts yesterday across a month and a year', () => {
    expect(relativeDateLabel('2025-02-28', '2025-03-01')).toBe('Kemarin');
    expect(relativeDateLabel('2024-12-31', '2025-01-01')).toBe('Kemarin');
  });
});

describe('staff day rows', () => {
  const employees = [
    employee('a'),
    employee('b'),
    employee('c'),
    employee('d', { attendanceRequired: false }),
    employee('e'),
    employee('gone', { status: 'inactive' }),
    employee('owner', { countsAsStaff: false }),
  ];
  const records = [
    record('a', 'half_day'),
    record('b', 'late'),
    record('b', 'present'), // a second record of b is ignored
    record('c', 'sick'),
    record('gone', 'present'),
  ];

  it('keeps the counted staff with the status of their first record', () => {
    const rows = staffDayRows(employees, records);
    expect(rows.map((row) => [row.employee.id, row.status])).toEqual([
      ['a', 'present'],
      ['b', 'late'],
      ['c', 'other'],
      ['d', 'exempt'],
      ['e', 'not_yet'],
    ]);
    expect(rows[1]!.record?.status).toBe('late');
    expect(staffCounts(rows)).toEqual({ all: 5, present: 1, late: 1, not_yet: 1 });
    expect(filterStaffDay(rows, 'late').map((row) => row.employee.id)).toEqual(['b']);
    expect(filterStaffDay(rows, 'all')).toHaveLength(5);
  });

  it('tallies the exempt staff (the home screen example: 10 staff, 2 exempt, one of them present)', () => {
    const staff = [
      ...Array.from({ length: 8 }, (_, i) => employee(`s${i}`)),
      employee('x1', { attendanceRequired: false }),
      employee('x2', { attendanceRequired: false }),
    ];
    const day = [
      ...['s0', 's1', 's2', 's3'].map((id) => record(id, 'present')),
      record('s4', 'half_day'),
      record('s5', 'late'),
      record('s6', 'sick'),
      record('x1', 'present'),
    ];
    expect(day).toHaveLength(8);
    const tally = exemptTally(staff, day);
    expect(tally).toEqual({ activeStaff: 8, exemptClockedIn: 1, exemptPresent: 1, exemptLate: 0 });
    // present = present 5 + half-day 1 − exempt present; not yet = active − (total − exempt clocked in)
    expect(5 + 1 - tally.exemptPresent).toBe(5);
    expect(tally.activeStaff - (day.length - tally.exemptClockedIn)).toBe(1);
  });
});

describe('staffChips', () => {
  const counts = { all: 9, present: 4, late: 2, not_yet: 3 };
  const chips = (options: Partial<Parameters<typeof staffChips>[0]>) =>
    staffChips({ counts, statusChips: true, reviewChip: true, ...options }).map((c) => `${c.label}${c.count === undefined ? '' : ` ${c.count}`}`);

  it.each([
    ['owner with both', {}, ['Semua 9', 'Hadir 4', 'Telat 2', 'Belum 3', 'Perlu dicek']],
    ['owner with the review count', { reviewCount: 5 }, ['Semua 9', 'Hadir 4', 'Telat 2', 'Belum 3', 'Perlu dicek 5']],
    ['owner without review', { reviewChip: false }, ['Semua 9', 'Hadir 4', 'Telat 2', 'Belum 3']],
    ['supervisor', { layout: 'supervisor' as const, reviewCount: 5 }, ['Semua 9', 'Perlu dicek 5', 'Telat 2']],
    ['supervisor, review only', { layout: 'supervisor' as const, statusChips: false }, ['Semua 9', 'Perlu dicek']],
    ['nothing shown', { statusChips: false, reviewChip: false }, []],
  ])('%s', (_, options, expected) => {
    expect(chips(options)).toEqual(expected);
  });
});

describe('staffRowTexts', () => {
  it.each([
    [
      'needs review',
      { record: record('a', 'present', { needsReview: true, clockInFlags: ['OUTSIDE_GEOFENCE'] }), attendanceRequired: true },
      { subtitle: '07:52 · Di luar area cabang', pill: { tone: 'warning', label: 'Perlu dicek' } },
    ],
    ['late', { record: record('a', 'late'), attendanceRequired: true }, { subtitle: '07:52', pill: { tone: 'warning', label: 'Telat' } }],
    ['sick', { record: record('a', 'sick'), attendanceRequired: true }, { subtitle: '07:52', pill: { tone: 'primary', label: 'Sakit' } }],
    ['not yet', { record: null, roleName: 'Mekanik', attendanceRequired: true }, { subtitle: 'Mekanik', pill: { tone: 'neutral', label: 'Belum' } }],
    ['exempt', { record: null, attendanceRequired: false }, { subtitle: '', pill: { tone: 'neutral', label: 'Tidak wajib absen' } }],
  ])('%s', (_, input, expected) => {
    expect(staffRowTexts({ time: '07:52', ...input })).toEqual(expected);
  });
});
