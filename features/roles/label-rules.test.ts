import { describe, expect, it } from 'vitest';
import { groupPermissions, moduleLabel, permissionGroupLabel, permissionLabel } from './label-rules';

describe('permission labels', () => {
  it.each([
    ['attendance.clock_in', 'Absen masuk'],
    ['job.create_for_others', 'Buat untuk orang lain'],
    ['transaction.void', 'Batalkan transaksi'],
    ['payroll.mark_paid', 'Tandai dibayar'],
    // An action the table does not know: its own words.
    ['fleet.send_to_workshop', 'send to workshop'],
    // Without a dot the whole key is the action.
    ['export', 'Ekspor'],
    ['do_something', 'do something'],
    // Only the first dot separates the group.
    ['report.view.extra', 'view.extra'],
    // Names of the object prototype are not labels.
    ['role.constructor', 'constructor'],
  ])('%s → %s', (key, label) => {
    expect(permissionLabel(key)).toBe(label);
  });
});

describe('group and module labels', () => {
  it.each([
    [permissionGroupLabel, 'cash_advance', 'Kasbon'],
    [permissionGroupLabel, 'organization', 'Usaha'],
    [permissionGroupLabel, 'fleet', 'fleet'],
    [permissionGroupLabel, 'toString', 'toString'],
    [moduleLabel, 'roles', 'Peran & izin'],
    [moduleLabel, 'attendance_review', 'Tinjauan absensi'],
    [moduleLabel, 'profile', 'Profil'],
    [moduleLabel, 'fleet_view', 'fleet_view'],
  ])('%o(%s) → %s', (label, key, text) => {
    expect(label(key)).toBe(text);
  });
});

describe('groupPermissions', () => {
  it('keeps groups in order of first appearance and keys in catalogue order', () => {
    const catalogue = [
      { key: 'job.view_own', group: 'job' },
      { key: 'role.manage', group: 'role' },
      { key: 'job.accept', group: 'job' },
      { key: 'audit.view', group: 'audit' },
      { key: 'role.view', group: 'role' },
      { key: 'job.approve', group: 'job' },
    ];
    expect(groupPermissions(catalogue)).toEqual([
      { group: 'job', keys: ['job.view_own', 'job.accept', 'job.approve'] },
      { group: 'role', keys: ['role.manage', 'role.view'] },
      { group: 'audit', keys: ['audit.view'] },
    ]);
  });

  it('gives nothing for an empty catalogue', () => {
    expect(groupPermissions([])).toEqual([]);
  });
});
