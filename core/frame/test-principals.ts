// Principals for frame tests, one per persona, built like the service's demo roles.
import type { Me } from '../me';

export function principal(overrides: Partial<Me> = {}): Me {
  return {
    user: { name: 'Sari', email: 'sari@wirasta.test' },
    profile: { displayName: 'Sari Dewi', hasAvatar: false },
    disabled: false,
    platformOwner: false,
    activeOrganizationId: 'org-1',
    memberships: [
      { organizationId: 'org-1', roleName: 'Karyawan', organization: { name: 'Bengkel Maju Jaya', timezone: 'Asia/Jakarta' } },
    ],
    role: { slug: 'employee', name: 'Karyawan' },
    permissions: [],
    modules: [],
    employee: { id: 'emp-1', branchId: 'br-1', status: 'active' },
    ...overrides,
  };
}

const allModules = [
  'home', 'attendance', 'attendance_review', 'employees', 'jobs', 'cash_advance', 'payroll',
  'transactions', 'reports', 'roles', 'branches', 'settings', 'audit', 'profile',
];

export const admin = principal({
  role: { slug: 'admin', name: 'Pemilik' },
  modules: allModules,
  permissions: [
    'organization.manage', 'role.manage', 'settings.manage', 'transaction.create', 'job.create_for_others',
    'cash_advance.create_for_employee', 'employee.create', 'attendance.review',
  ],
});

export const supervisor = principal({
  role: { slug: 'supervisor', name: 'Supervisor' },
  modules: ['home', 'attendance', 'attendance_review', 'employees', 'jobs', 'cash_advance', 'payroll'],
  permissions: ['attendance.review', 'job.create_for_others', 'cash_advance.request'],
});

export const cashier = principal({
  role: { slug: 'cashier', name: 'Kasir' },
  modules: ['home', 'attendance', 'transactions', 'cash_advance', 'payroll'],
  permissions: ['transaction.create', 'cash_advance.request'],
});

export const employee = principal({
  modules: ['home', 'attendance', 'jobs', 'cash_advance', 'payroll'],
  permissions: ['job.create_own', 'cash_advance.request'],
});
