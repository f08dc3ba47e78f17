import { describe, expect, it } from 'vitest';
import type { LayoutMode } from '../layout';
import type { NavKey } from '../navigation';
import { activeEntry, pathMatches } from './active-entry';
import { backTarget, type SearchParams } from './back-target';
import { contentMaxWidth } from './content-width';
import { areasLayout, moreContents } from './more-contents';
import { pageTitle } from './page-title';
import { isTabRoot } from './tab-root';
import { admin, cashier, employee, principal, supervisor } from './test-principals';

describe('pageTitle', () => {
  it.each([
    ['/', 'Beranda'],
    ['/attendance/review', 'Tinjauan absensi'],
    ['/jobs/new', 'Catat pekerjaan'],
    ['/kasbon/new', 'Ajukan kasbon'],
    ['/transaksi/new', 'Catat transaksi'],
    ['/payroll/bonus', 'Bonus kehadiran'],
    ['/employees', 'Tim'],
    ['/settings', 'Pengaturan'],
    ['/settings/payroll', 'Aturan gaji'],
    ['/notifications', 'Notifikasi'],
    ['/asisten-ai', 'Asisten AI'],
    ['/laporan', 'Laporan'],
    ['/audit', 'Riwayat perubahan'],
    ['/profile', 'Akun'],
    // families, in order: the attendance family takes its records, not the review queue's title
    ['/attendance/rec-9', 'Bukti absensi'],
    ['/jobs/j-1', 'Detail pekerjaan'],
    ['/kasbon/k-1/edit', 'Detail kasbon'],
    ['/transaksi/t-1', 'Detail transaksi'],
    ['/payroll/2026-05', 'Gaji'],
    ['/roles/r-1', 'Peran dan akses'],
    ['/employees/e-1', 'Karyawan'],
    ['/branches/b-1', 'Cabang dan jam kerja'],
    // neither: the product name; a prefix without its slash is not a family
    ['/privacy', 'Wirasta'],
    ['/jobsx', 'Wirasta'],
    ['/settings/other', 'Wirasta'],
  ])('%s → %s', (path, title) => {
    expect(pageTitle(path)).toBe(title);
  });
});

describe('contentMaxWidth', () => {
  it.each<[string, LayoutMode, number]>([
    ['/jobs/new', 'sidebar', 720],
    ['/lainnya', 'rail', 720],
    ['/asisten-ai', 'sidebar', 720],
    ['/jobs', 'sidebar', 1280],
    ['/jobs', 'rail', 1120],
    ['/attendance/review', 'sidebar', 1280],
    // records below a family are narrow ...
    ['/jobs/j-1', 'sidebar', 720],
    ['/employees/e-1', 'rail', 720],
    // ... except single people, periods, roles and branches in the sidebar
    ['/employees/e-1', 'sidebar', 1280],
    ['/payroll/2026-05', 'sidebar', 1280],
    ['/roles/r-1', 'sidebar', 1280],
    ['/branches/b-1', 'sidebar', 1280],
    ['/employees/e-1/edit', 'sidebar', 720],
    // the rail keeps every pay screen at its wide width, the bonus screen included
    ['/payroll/2026-05', 'rail', 1120],
    ['/payroll/bonus', 'rail', 1120],
    ['/payroll/bonus', 'sidebar', 720],
    ['/privacy', 'sidebar', 720],
  ])('%s in %s → %i', (path, mode, width) => {
    expect(contentMaxWidth(path, mode)).toBe(width);
  });
});

describe('backTarget', () => {
  const withoutEmployees = principal({ modules: ['home', 'attendance', 'attendance_review'] });
  it.each<[string, SearchParams, string, typeof admin?]>([
    // 1: notifications go back to where the bell was, when that place is safe
    ['/notifications', { from: '/kasbon' }, '/kasbon'],
    ['/notifications', { from: '/jobs?status=open#top' }, '/jobs?status=open#top'],
    ['/notifications', { from: '/login' }, '/'],
    ['/notifications', { from: '/login?redirect=/x' }, '/'],
    ['/notifications', { from: '/notifications#x' }, '/'],
    ['/notifications', { from: '//evil.example' }, '/'],
    ['/notifications', { from: 'https://evil.example' }, '/'],
    ['/notifications', { from: '/a://b' }, '/'],
    ['/notifications', { from: '/\\evil' }, '/'],
    ['/notifications', { from: '/jobs\n' }, '/'],
    ['/notifications', { from: 12 }, '/'],
    ['/notifications', {}, '/'],
    // 2: the review queue
    ['/attendance/review', {}, '/employees'],
    ['/attendance/review', {}, '/', withoutEmployees],
    // 3 and 4: pay
    ['/payroll/bonus', { employee: 'e-1' }, '/settings/payroll'],
    ['/payroll/2026-05', { employee: 'e-1' }, '/payroll/2026-05'],
    ['/payroll/2026-05', {}, '/payroll'],
    // 5: attendance records
    ['/attendance/rec-1', { from: 'review' }, '/attendance/review'],
    ['/attendance/rec-1', { from: 'team', employee: 'e-1' }, '/employees'],
    ['/attendance/rec-1', { employee: 'e_1-A' }, '/employees/e_1-A'],
    ['/attendance/rec-1', { employee: 42 }, '/employees/42'],
    ['/attendance/rec-1', { employee: 'x'.repeat(64) }, `/employees/${'x'.repeat(64)}`],
    ['/attendance/rec-1', { employee: 'x'.repeat(65) }, '/attendance'],
    ['/attendance/rec-1', { employee: '../roles' }, '/attendance'],
    ['/attendance/rec-1', { employee: '' }, '/attendance'],
    ['/attendance/rec-1', {}, '/attendance'],
    // 6: families
    ['/jobs/j-1', {}, '/jobs'],
    ['/transaksi/new', {}, '/transaksi'],
    ['/branches/b-1', {}, '/branches'],
    ['/employees/e-1', {}, '/employees'],
    // 7: everything else
    ['/settings/payroll', {}, '/lainnya'],
    ['/profile', {}, '/lainnya'],
    ['/asisten-ai', {}, '/lainnya'],
  ])('%s %j → %s', (path, search, target, me = admin) => {
    expect(backTarget(path, search, me)).toBe(target);
  });
});

describe('pathMatches', () => {
  it.each<[string, string, boolean]>([
    ['/', '/', true],
    ['/jobs', '/', false],
    ['/jobs/j-1', '/jobs', true],
    ['/jobsx', '/jobs', false],
    ['/attendance/rec-1', '/attendance', true],
    ['/attendance/review', '/attendance', false],
    ['/attendance/review/x', '/attendance', false],
    ['/attendance/review', '/attendance/review', true],
  ])('%s against %s → %s', (path, entryPath, matches) => {
    expect(pathMatches(path, entryPath)).toBe(matches);
  });
});

describe('activeEntry', () => {
  const noPaySettings = principal({ modules: ['home', 'payroll'], permissions: [] });
  const reviewOnly = principal({ modules: ['home', 'attendance', 'attendance_review', 'payroll'], permissions: ['attendance.review'] });
  it.each<[string, LayoutMode, typeof admin, NavKey | null]>([
    // 1: the bonus screen belongs to pay settings where the sidebar shows them
    ['/payroll/bonus', 'sidebar', admin, 'pay_settings'],
    ['/payroll/bonus', 'rail', admin, 'more'],
    ['/payroll/bonus', 'mobile', admin, 'more'],
    ['/payroll/bonus', 'sidebar', noPaySettings, 'more'],
    // 2: the review queue counts as the team when the team is the employee list
    ['/attendance/review', 'sidebar', supervisor, 'team'],
    ['/attendance/review', 'mobile', admin, 'team'],
    // ... and as its own team entry when that is the team route
    ['/attendance/review', 'mobile', reviewOnly, 'team'],
    // 3: phone tabs, then the "more" tab for what the more page lists
    ['/', 'mobile', admin, 'home'],
    ['/employees/e-1', 'mobile', admin, 'team'],
    ['/payroll/2026-05', 'mobile', employee, 'payroll'],
    ['/attendance/rec-1', 'mobile', employee, 'attendance'],
    ['/jobs/j-1', 'mobile', admin, 'more'],
    ['/roles/r-1', 'mobile', admin, 'more'],
    ['/lainnya', 'mobile', employee, 'more'],
    ['/kasbon', 'mobile', cashier, 'more'],
    // 4: wide main list, then the settings group
    ['/jobs/j-1', 'sidebar', admin, 'jobs'],
    ['/kasbon/new', 'rail', cashier, 'kasbon'],
    ['/roles/r-1', 'rail', admin, 'roles'],
    ['/settings/payroll', 'sidebar', admin, 'pay_settings'],
    // 5: personal pages belong to "more"
    ['/profile', 'sidebar', admin, 'more'],
    ['/asisten-ai', 'mobile', admin, 'more'],
    ['/privacy', 'rail', employee, 'more'],
    // 6: nothing
    ['/notifications', 'sidebar', admin, null],
    ['/roles', 'sidebar', employee, null],
    ['/settings', 'mobile', employee, null],
  ])('%s in %s → %s', (path, mode, me, key) => {
    expect(activeEntry(path, mode, me)).toBe(key);
  });
});

describe('isTabRoot', () => {
  it.each<[string, LayoutMode, typeof admin, boolean]>([
    ['/', 'mobile', admin, true],
    ['/employees', 'mobile', admin, true],
    ['/payroll', 'mobile', admin, true],
    ['/jobs', 'mobile', admin, false],
    ['/jobs', 'mobile', employee, true],
    ['/attendance', 'mobile', cashier, true],
    ['/lainnya', 'mobile', cashier, true],
    ['/employees/e-1', 'mobile', admin, false],
    ['/laporan', 'rail', admin, true],
    ['/lainnya', 'rail', admin, true],
    ['/roles', 'rail', admin, false],
    ['/profile', 'rail', admin, false],
    ['/roles', 'sidebar', admin, true],
    ['/asisten-ai', 'sidebar', admin, true],
    ['/profile', 'sidebar', employee, true],
    ['/branches/b-1', 'sidebar', admin, true],
    ['/branches/b-1/edit', 'sidebar', admin, false],
    ['/roles/r-1', 'sidebar', admin, false],
    ['/roles', 'sidebar', employee, false],
  ])('%s in %s → %s', (path, mode, me, root) => {
    expect(isTabRoot(path, mode, me)).toBe(root);
  });
});

describe('moreContents', () => {
  const keys = (entries: { key: string }[]) => entries.map((entry) => entry.key);
  it.each<[string, typeof admin, LayoutMode, string[], string[]]>([
    ['admin', admin, 'sidebar', [], []],
    ['admin', admin, 'rail', [], ['branches', 'pay_settings', 'roles', 'assistant', 'audit']],
    ['admin', admin, 'mobile', ['jobs', 'kasbon', 'transactions', 'reports'], ['branches', 'pay_settings', 'roles', 'assistant', 'audit']],
    ['supervisor', supervisor, 'mobile', ['jobs', 'kasbon'], []],
    ['cashier', cashier, 'mobile', ['kasbon'], []],
    ['employee', employee, 'mobile', ['kasbon'], []],
    ['employee', employee, 'rail', [], []],
  ])('%s in %s', (_name, me, mode, areas, settings) => {
    const contents = moreContents(me, mode);
    expect(keys(contents.areas)).toEqual(areas);
    expect(keys(contents.settings)).toEqual(settings);
  });

  it('leaves out only the areas the tab bar already shows, keeping their order', () => {
    const busyCashier = principal({
      modules: ['home', 'attendance', 'transactions', 'jobs', 'cash_advance', 'reports', 'employees', 'payroll'],
      permissions: ['transaction.create'],
    });
    expect(keys(moreContents(busyCashier, 'mobile').areas)).toEqual(['jobs', 'kasbon', 'reports', 'team']);
    // without the cashier's permission the same person is an employee: jobs becomes a tab instead
    const sameModulesAsEmployee = principal({ modules: busyCashier.modules, permissions: [] });
    expect(keys(moreContents(sameModulesAsEmployee, 'mobile').areas)).toEqual(['kasbon', 'transactions', 'reports', 'team']);
  });

  it.each([
    [0, 'none'],
    [1, 'rows'],
    [2, 'grid'],
    [4, 'grid'],
    [5, 'rows'],
  ] as const)('%i areas → %s', (count, layout) => {
    expect(areasLayout(count)).toBe(layout);
  });
});
