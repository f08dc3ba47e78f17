import { describe, expect, it } from 'vitest';
import {
  hasAssistantAccess,
  hasAttendanceArea,
  hasPaySettingsAccess,
  hasPayrollStaffView,
  hasQuickCreate,
  isAttendanceRequired,
  personaOf,
  quickCreateEntries,
  teamRoute,
} from './access';
import { principal } from './frame/test-principals';
import { assistantGate, attendanceGate, bonusGate, defaultLandingPath, jobsGate, moduleGate, paySettingsGate } from './gates';
import type { Me } from './me';

const allModules = [
  'home', 'attendance', 'attendance_review', 'employees', 'jobs', 'cash_advance', 'payroll',
  'transactions', 'reports', 'roles', 'branches', 'settings', 'audit', 'profile',
];

// The demo accounts of the development service, with the default roles' lists.
const demo = {
  owner: principal({
    role: { slug: 'admin', name: 'Owner' },
    modules: allModules,
    permissions: ['organization.manage', 'attendance.review', 'role.manage', 'settings.manage', 'transaction.create',
      'job.create_own', 'job.create_for_others', 'cash_advance.request', 'cash_advance.create_for_employee',
      'employee.create', 'payroll.view_all', 'payroll.calculate'],
  }),
  supervisor: principal({
    role: { slug: 'supervisor', name: 'Supervisor' },
    modules: ['home', 'attendance', 'attendance_review', 'employees', 'jobs', 'cash_advance', 'payroll', 'profile'],
    permissions: ['attendance.review', 'job.create_own', 'job.create_for_others', 'cash_advance.request'],
  }),
  kasir: principal({
    role: { slug: 'cashier', name: 'Kasir' },
    modules: ['home', 'attendance', 'transactions', 'cash_advance', 'payroll', 'profile'],
    permissions: ['transaction.view', 'transaction.create', 'cash_advance.request'],
  }),
  karyawan: principal({
    modules: ['home', 'attendance', 'jobs', 'cash_advance', 'payroll', 'profile'],
    permissions: ['job.create_own', 'cash_advance.request', 'payroll.view_own'],
  }),
  tanpaModul: principal({ role: { slug: 'tanpa-modul', name: 'Tanpa modul' }, modules: [], permissions: [] }),
  operatorAdmin: principal({
    platformOwner: true,
    role: { slug: 'admin', name: 'Owner' },
    modules: allModules,
    permissions: ['organization.manage', 'role.manage', 'settings.manage'],
  }),
  tanpaKaryawan: principal({
    employee: null,
    modules: ['home', 'attendance', 'jobs', 'cash_advance', 'payroll', 'profile'],
    permissions: ['job.create_own', 'cash_advance.request'],
  }),
} satisfies Record<string, Me>;

const grant = (permissions: string[], modules: string[] = []) => principal({ permissions, modules });

describe('persona', () => {
  it.each([
    ['manage and review: admin first', grant(['attendance.review', 'organization.manage']), 'admin'],
    ['review before cashier', grant(['attendance.review', 'transaction.create'], ['transactions']), 'supervisor'],
    ['cashier needs the module', grant(['transaction.create']), 'employee'],
    ['cashier needs the permission', grant([], ['transactions']), 'employee'],
    ['cashier', grant(['transaction.create'], ['transactions']), 'cashier'],
    ['nothing', grant([]), 'employee'],
    ['demo owner', demo.owner, 'admin'],
    ['demo supervisor', demo.supervisor, 'supervisor'],
    ['demo kasir', demo.kasir, 'cashier'],
    ['demo karyawan', demo.karyawan, 'employee'],
  ])('%s', (_name, me, persona) => {
    expect(personaOf(me)).toBe(persona);
  });
});

describe('derived capabilities', () => {
  it.each([
    ['payroll staff view by view_all', hasPayrollStaffView, grant(['payroll.view_all']), true],
    ['payroll staff view by calculate', hasPayrollStaffView, grant(['payroll.calculate']), true],
    ['no payroll staff view with view_own', hasPayrollStaffView, grant(['payroll.view_own']), false],
    ['assistant access for the owner', hasAssistantAccess, demo.owner, true],
    ['no assistant access for an operator owner', hasAssistantAccess, demo.operatorAdmin, false],
    ['no assistant access without role.manage', hasAssistantAccess, principal({ role: { slug: 'admin', name: 'Owner' } }), false],
    ['no assistant access for another slug', hasAssistantAccess, principal({ role: { slug: 'boss', name: 'B' }, permissions: ['role.manage'] }), false],
    ['no assistant access without a role', hasAssistantAccess, principal({ role: null, permissions: ['role.manage'] }), false],
    ['pay settings by module', hasPaySettingsAccess, grant([], ['settings']), true],
    ['pay settings by settings.manage', hasPaySettingsAccess, grant(['settings.manage']), true],
    ['pay settings by organization.manage', hasPaySettingsAccess, grant(['organization.manage']), true],
    ['no pay settings', hasPaySettingsAccess, demo.supervisor, false],
    ['attendance area by attendance', hasAttendanceArea, grant([], ['attendance']), true],
    ['attendance area by review', hasAttendanceArea, grant([], ['attendance_review']), true],
    ['no attendance area', hasAttendanceArea, demo.tanpaModul, false],
    ['attendance required without employee', isAttendanceRequired, demo.tanpaKaryawan, true],
    ['attendance required without the field', isAttendanceRequired, principal(), true],
    ['attendance required at 1', isAttendanceRequired, principal({ employee: { id: 'e', branchId: null, status: 'active', attendanceRequired: 1 } }), true],
    ['attendance not required at 0', isAttendanceRequired, principal({ employee: { id: 'e', branchId: null, status: 'active', attendanceRequired: 0 } }), false],
    ['quick create for the owner', hasQuickCreate, demo.owner, true],
    ['no quick create for a supervisor with entries', hasQuickCreate, demo.supervisor, false],
    ['no quick create for an admin without entries', hasQuickCreate, grant(['organization.manage'], allModules), false],
  ])('%s', (_name, capability, me, expected) => {
    expect(capability(me)).toBe(expected);
  });

  it.each([
    [grant([], ['employees', 'attendance_review']), '/employees'],
    [grant([], ['attendance_review']), '/attendance/review'],
    [grant([], ['attendance']), null],
  ])('team route %#', (me, expected) => {
    expect(teamRoute(me)).toBe(expected);
  });

  it.each([
    ['all four in order', demo.owner, ['transaction', 'job', 'kasbon', 'employee']],
    ['module without permission', grant(['job.create_own'], ['transactions']), []],
    ['permission without module', grant(['transaction.create', 'employee.create']), []],
    ['kasbon by create_for_employee', grant(['cash_advance.create_for_employee'], ['cash_advance']), ['kasbon']],
    ['job for others', grant(['job.create_for_others'], ['jobs']), ['job']],
  ])('quick-create entries: %s', (_name, me, keys) => {
    expect(quickCreateEntries(me).map((entry) => entry.key)).toEqual(keys);
  });

  it('adds the new-employee search parameter', () => {
    expect(quickCreateEntries(grant(['employee.create'], ['employees']))).toEqual([
      { key: 'employee', path: '/employees', search: { new: 1 } },
    ]);
  });
});

describe('default landing path', () => {
  it.each([
    ['owner', demo.owner, '/'],
    ['supervisor', demo.supervisor, '/'],
    ['kasir', demo.kasir, '/'],
    ['karyawan', demo.karyawan, '/'],
    ['tanpa-modul', demo.tanpaModul, '/profile'],
    ['operator-admin', demo.operatorAdmin, '/'],
    ['tanpa-karyawan', demo.tanpaKaryawan, '/'],
    ['supervisor without home: team tab', grant(['attendance.review'], ['employees', 'attendance']), '/employees'],
    ['employee without home: jobs tab', grant([], ['jobs', 'attendance']), '/jobs'],
    ['cashier without home: transactions tab', grant(['transaction.create'], ['transactions', 'attendance']), '/transaksi'],
    ['admin tabs skip catat', grant(['organization.manage', 'transaction.create'], ['transactions', 'payroll']), '/payroll'],
    ['module order beyond the tabs', grant([], ['roles', 'audit', 'reports']), '/laporan'],
    ['branches before payroll for an admin without tabs', grant(['organization.manage'], ['branches']), '/branches'],
  ])('%s', (_name, me, path) => {
    expect(defaultLandingPath(me)).toBe(path);
  });
});

describe('gates', () => {
  const reportsOnly = grant([], ['reports']);
  it.each([
    ['module gate without a principal', () => moduleGate(undefined, 'roles'), '/'],
    ['module gate passes', () => moduleGate(demo.owner, 'roles'), null],
    ['/roles without module roles', () => moduleGate(demo.karyawan, 'roles'), '/'],
    ['/roles without module roles nor home', () => moduleGate(reportsOnly, 'roles'), '/laporan'],
    ['no modules at all', () => moduleGate(demo.tanpaModul, 'home'), '/profile'],
    ['attendance gate passes on review only', () => attendanceGate(grant([], ['attendance_review'])), null],
    ['attendance gate turns away', () => attendanceGate(demo.tanpaModul), '/profile'],
    ['attendance gate without a principal', () => attendanceGate(undefined), '/'],
    ['jobs gate turns the cashier away', () => jobsGate(demo.kasir), '/'],
    ['assistant gate turns the operator owner away', () => assistantGate(demo.operatorAdmin), '/'],
    ['assistant gate passes the owner', () => assistantGate(demo.owner), null],
    ['pay settings gate', () => paySettingsGate(demo.supervisor), '/'],
    ['pay settings gate passes by module', () => paySettingsGate(grant([], ['settings'])), null],
    ['bonus gate without settings.manage', () => bonusGate(grant(['organization.manage'], allModules)), '/payroll'],
    ['bonus gate without a principal', () => bonusGate(undefined), '/payroll'],
    ['bonus gate passes', () => bonusGate(demo.owner), null],
  ])('%s', (_name, run, expected) => {
    expect(run()).toBe(expected);
  });
});
