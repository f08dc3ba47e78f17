// What the signed-in principal may open and do, read from the `modules` and
// `permissions` lists of its `me` record. The service checks every call again;
// these answers only shape the interface.
import type { Me } from './me';

export type ModuleKey =
  | 'home'
  | 'attendance'
  | 'attendance_review'
  | 'employees'
  | 'jobs'
  | 'cash_advance'
  | 'payroll'
  | 'transactions'
  | 'reports'
  | 'roles'
  | 'branches'
  | 'settings'
  | 'audit'
  | 'profile';

export type Persona = 'admin' | 'supervisor' | 'cashier' | 'employee';

export function hasModule(me: Me, module: ModuleKey): boolean {
  return me.modules.includes(module);
}

/** Exact, case-sensitive; no key implies another. */
export function can(me: Me, permission: string): boolean {
  return me.permissions.includes(permission);
}

export function personaOf(me: Me): Persona {
  if (can(me, 'organization.manage')) return 'admin';
  if (can(me, 'attendance.review')) return 'supervisor';
  if (hasModule(me, 'transactions') && can(me, 'transaction.create')) return 'cashier';
  return 'employee';
}

export function hasPayrollStaffView(me: Me): boolean {
  return can(me, 'payroll.view_all') || can(me, 'payroll.calculate');
}

export function hasAssistantAccess(me: Me): boolean {
  return !me.platformOwner && me.role?.slug === 'admin' && can(me, 'role.manage');
}

export function hasPaySettingsAccess(me: Me): boolean {
  return hasModule(me, 'settings') || can(me, 'settings.manage') || can(me, 'organization.manage');
}

export function hasAttendanceArea(me: Me): boolean {
  return hasModule(me, 'attendance') || hasModule(me, 'attendance_review');
}

export function teamRoute(me: Me): '/employees' | '/attendance/review' | null {
  if (hasModule(me, 'employees')) return '/employees';
  if (hasModule(me, 'attendance_review')) return '/attendance/review';
  return null;
}

export function isAttendanceRequired(me: Me): boolean {
  return me.employee == null || me.employee.attendanceRequired !== 0;
}

export type QuickCreateKey = 'transaction' | 'job' | 'kasbon' | 'employee';

export interface QuickCreateEntry {
  key: QuickCreateKey;
  path: '/transaksi/new' | '/jobs/new' | '/kasbon/new' | '/employees';
  search?: { new: 1 };
}

export function quickCreateEntries(me: Me): QuickCreateEntry[] {
  const entries: QuickCreateEntry[] = [];
  if (hasModule(me, 'transactions') && can(me, 'transaction.create')) {
    entries.push({ key: 'transaction', path: '/transaksi/new' });
  }
  if (hasModule(me, 'jobs') && (can(me, 'job.create_own') || can(me, 'job.create_for_others'))) {
    entries.push({ key: 'job', path: '/jobs/new' });
  }
  if (
    hasModule(me, 'cash_advance') &&
    (can(me, 'cash_advance.request') || can(me, 'cash_advance.create_for_employee'))
  ) {
    entries.push({ key: 'kasbon', path: '/kasbon/new' });
  }
  if (hasModule(me, 'employees') && can(me, 'employee.create')) {
    entries.push({ key: 'employee', path: '/employees', search: { new: 1 } });
  }
  return entries;
}

export function hasQuickCreate(me: Me): boolean {
  return personaOf(me) === 'admin' && quickCreateEntries(me).length > 0;
}
