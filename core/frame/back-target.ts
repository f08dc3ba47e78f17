// Where the frame's back control leads from a path.
import { hasModule } from '../access';
import type { Me } from '../me';
import { isSafeRedirect } from '../session/entry-path';
import { familyOf } from './page-title';

export type SearchParams = Record<string, unknown>;

function pathPart(target: string): string {
  return target.split(/[?#]/, 1)[0] ?? target;
}

// The router may hand a numeric-looking parameter over as a number.
function textParam(search: SearchParams, name: string): string | undefined {
  const value = search[name];
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return undefined;
}

const recordId = /^[A-Za-z0-9_-]{1,64}$/;

export function backTarget(path: string, search: SearchParams, me: Me): string {
  if (path === '/notifications') {
    const from = search.from;
    if (isSafeRedirect(from) && !['/notifications', '/login'].includes(pathPart(from))) return from;
    return '/';
  }
  if (path === '/attendance/review') return hasModule(me, 'employees') ? '/employees' : '/';
  if (path === '/payroll/bonus') return '/settings/payroll';
  if (path.startsWith('/payroll/') && search.employee !== undefined) return path;
  if (path.startsWith('/attendance/')) {
    const from = textParam(search, 'from');
    if (from === 'review') return '/attendance/review';
    if (from === 'team') return '/employees';
    const employee = textParam(search, 'employee');
    if (employee !== undefined && recordId.test(employee)) return `/employees/${employee}`;
    return '/attendance';
  }
  return familyOf(path)?.list ?? '/lainnya';
}
