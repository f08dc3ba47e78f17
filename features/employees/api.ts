// Employees with their pay schemes and sign-in accounts: records, query keys,
// reads, changes and what each change makes stale.
import { queryOptions, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { apiDownload, apiJson } from '../../core/http';
import { invalidateKeys } from '../../core/invalidate';
import { payrollRefreshKeys } from '../../core/payroll-refresh';
import { reloadPrincipal, type LoaderRunner } from '../../core/session/reload-principal';

export type PayType = 'fixed' | 'percentage' | 'hybrid';

export interface JobRate {
  id?: string;
  name: string;
  employeeSharePercent: number;
  companySharePercent: number;
}

export interface PayScheme {
  type: PayType;
  baseSalary: number;
  companySharePercent: number;
  employeeSharePercent: number;
  effectiveFrom: string;
  jobRates: JobRate[];
}

export interface PayPeriod {
  id: string;
  type: PayType;
  baseSalary: number;
  employeeSharePercent: number;
  effectiveFrom: string;
  effectiveUntil: string | null;
}

export interface NamedRef {
  id: string;
  name: string;
}

export interface Employee {
  id: string;
  displayName: string;
  email?: string | null;
  phone: string | null;
  employeeCode: string | null;
  status: 'active' | 'disabled';
  countsAsStaff?: boolean;
  attendanceRequired?: boolean;
  mealAllowanceAmount?: number | null;
  hiredOn?: string | null;
  notes?: string | null;
  role: NamedRef | null;
  branch: NamedRef | null;
  avatarVersion: string | null;
  hasLogin?: boolean;
  compensation?: PayScheme | null;
}

export interface RoleChoice {
  id: string;
  name: string;
  slug: string;
  assignable: boolean;
}

export interface BranchChoice {
  id: string;
  name: string;
  isActive: boolean;
}

export interface EmployeeList {
  employees: Employee[];
  roles: RoleChoice[];
  branches: BranchChoice[];
}

export interface EmployeeDetail {
  employee: Employee | null;
  compensationHistory: PayPeriod[];
  today: string;
  roles: RoleChoice[];
  branches: BranchChoice[];
}

export const employeeKeys = {
  all: ['employees'] as const,
  detail: (id: string) => ['employees', id] as const,
  avatar: (id: string, version: string) => ['employee-avatar', id, version] as const,
};

export const employeeListQuery = queryOptions({
  queryKey: employeeKeys.all,
  queryFn: () => apiJson<EmployeeList>('/api/employees'),
  staleTime: 5 * 60_000,
});

export function employeeQuery(id: string) {
  return queryOptions({
    queryKey: employeeKeys.detail(id),
    queryFn: () => apiJson<EmployeeDetail>(`/api/employees/${encodeURIComponent(id)}`),
  });
}

/** The photo's bytes; its version is part of the key, so a cached photo is never stale. */
export function employeeAvatarQuery(id: string, version: string) {
  return queryOptions({
    queryKey: employeeKeys.avatar(id, version),
    queryFn: async () => (await apiDownload(`/api/employees/${encodeURIComponent(id)}/avatar`, 'image/*')).blob,
    staleTime: Infinity,
    gcTime: 30 * 60_000,
    retry: false,
  });
}

export interface CompensationBody {
  type: PayType;
  baseSalary: number;
  companySharePercent: number;
  effectiveFrom?: string;
  jobRates?: { name: string; companySharePercent: number }[];
}

export interface CreateEmployeeBody {
  displayName: string;
  phone?: string;
  employeeCode?: string;
  roleId?: string;
  branchId?: string;
  hiredOn?: string;
  attendanceRequired?: false;
  mealAllowanceAmount?: number;
  compensation: CompensationBody;
}

export interface EditEmployeeBody {
  displayName: string;
  email: string | null;
  phone: string | null;
  employeeCode: string | null;
  notes: string | null;
  hiredOn: string | null;
  roleId?: string | null;
  branchId?: string;
  attendanceRequired?: boolean;
  mealAllowanceAmount?: number | null;
  compensation?: CompensationBody;
}

const jsonBody = (method: string, body?: unknown): RequestInit =>
  body === undefined ? { method } : { method, body: JSON.stringify(body) };
const path = (id: string, rest = '') => `/api/employees/${encodeURIComponent(id)}${rest}`;

export async function createEmployee(body: CreateEmployeeBody): Promise<Employee> {
  return (await apiJson<{ employee: Employee }>('/api/employees', jsonBody('POST', body))).employee;
}

export async function updateEmployee(id: string, body: EditEmployeeBody): Promise<Employee> {
  return (await apiJson<{ employee: Employee }>(path(id), jsonBody('PATCH', body))).employee;
}

export async function setEmployeeActive(id: string, active: boolean): Promise<void> {
  await apiJson(path(id, active ? '/enable' : '/disable'), jsonBody('POST'));
}

export async function createSignInAccount(id: string, body: { password: string; email?: string }): Promise<void> {
  await apiJson(path(id, '/account'), jsonBody('POST', body));
}

export async function deleteSignInAccount(id: string): Promise<void> {
  await apiJson(path(id, '/account/delete'), jsonBody('POST', { confirm: 'HAPUS' }));
}

/** After creating an employee: pay first, then the lists that name staff. */
export const afterEmployeeCreateKeys: ReadonlyArray<QueryKey> = [...payrollRefreshKeys, employeeKeys.all, ['roles']];

export function afterEmployeeCreate(client: QueryClient): Promise<void> {
  return invalidateKeys(client, afterEmployeeCreateKeys);
}

/**
 * After an edit: the answer goes into the cached detail at once; the lists,
 * pay and the principal (who may be this employee) load again.
 */
export async function afterEmployeeUpdate(client: QueryClient, router: LoaderRunner, employee: Employee): Promise<void> {
  client.setQueryData<EmployeeDetail>(employeeKeys.detail(employee.id), (detail) =>
    detail ? { ...detail, employee: { ...detail.employee, ...employee } } : detail,
  );
  await invalidateKeys(client, [employeeKeys.all, ['roles'], employeeKeys.detail(employee.id), ...payrollRefreshKeys]);
  await reloadPrincipal(client, router);
  await invalidateKeys(client, payrollRefreshKeys.filter((key) => key[0] !== 'reports'));
}

export async function afterEmployeeStatusChange(client: QueryClient, router: LoaderRunner, id: string): Promise<void> {
  await invalidateKeys(client, [employeeKeys.all, employeeKeys.detail(id), ...payrollRefreshKeys]);
  await reloadPrincipal(client, router);
}

export const afterAccountCreateKeys = (id: string): ReadonlyArray<QueryKey> => [employeeKeys.all, ['roles'], employeeKeys.detail(id)];

export function afterAccountCreate(client: QueryClient, id: string): Promise<void> {
  return invalidateKeys(client, afterAccountCreateKeys(id));
}

export async function afterAccountDelete(client: QueryClient, id: string): Promise<void> {
  await invalidateKeys(client, payrollRefreshKeys);
  await invalidateKeys(client, afterAccountCreateKeys(id));
}
