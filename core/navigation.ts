// The navigation entries of the frames and the sets each persona sees, as
// plain data filtered by what the principal may open. Labels and icons live
// with the frames.
import type { Me } from './me';
import {
  hasAssistantAccess,
  hasModule,
  hasPaySettingsAccess,
  hasQuickCreate,
  personaOf,
  teamRoute,
  type ModuleKey,
  type Persona,
} from './access';

export type NavKey =
  | 'home'
  | 'team'
  | 'catat'
  | 'attendance'
  | 'jobs'
  | 'transactions'
  | 'payroll'
  | 'kasbon'
  | 'reports'
  | 'more'
  | 'branches'
  | 'pay_settings'
  | 'roles'
  | 'assistant'
  | 'audit';

export interface NavEntry {
  key: NavKey;
  /** Absent for an action (the quick-create menu). */
  path?: string;
  /** The centre tab of the phone bar. */
  centre?: boolean;
}

const moduleOf: Partial<Record<NavKey, ModuleKey>> = {
  home: 'home',
  attendance: 'attendance',
  jobs: 'jobs',
  transactions: 'transactions',
  payroll: 'payroll',
  kasbon: 'cash_advance',
  reports: 'reports',
  branches: 'branches',
  roles: 'roles',
  audit: 'audit',
};

const fixedPath: Partial<Record<NavKey, string>> = {
  home: '/',
  attendance: '/attendance',
  jobs: '/jobs',
  transactions: '/transaksi',
  payroll: '/payroll',
  kasbon: '/kasbon',
  reports: '/laporan',
  more: '/lainnya',
  branches: '/branches',
  pay_settings: '/settings/payroll',
  roles: '/roles',
  assistant: '/asisten-ai',
  audit: '/audit',
};

/** The entry for a key when the principal meets its need, else undefined. */
export function navEntry(me: Me, key: NavKey): NavEntry | undefined {
  const module = moduleOf[key];
  if (module) return hasModule(me, module) ? { key, path: fixedPath[key] } : undefined;
  switch (key) {
    case 'team': {
      const path = teamRoute(me);
      return path ? { key, path } : undefined;
    }
    case 'catat':
      return hasQuickCreate(me) ? { key } : undefined;
    case 'pay_settings':
      return hasPaySettingsAccess(me) ? { key, path: fixedPath[key] } : undefined;
    case 'assistant':
      return hasAssistantAccess(me) ? { key, path: fixedPath[key] } : undefined;
    case 'more':
      return { key, path: fixedPath[key] };
    default:
      return undefined;
  }
}

function entries(me: Me, keys: readonly NavKey[], centre?: NavKey): NavEntry[] {
  return keys.flatMap((key) => {
    const entry = navEntry(me, key);
    if (!entry) return [];
    return [key === centre ? { ...entry, centre: true } : entry];
  });
}

const phoneSets: Record<Persona, { keys: readonly NavKey[]; centre: NavKey }> = {
  admin: { keys: ['home', 'team', 'catat', 'payroll', 'more'], centre: 'catat' },
  supervisor: { keys: ['home', 'team', 'attendance', 'payroll', 'more'], centre: 'attendance' },
  cashier: { keys: ['home', 'transactions', 'attendance', 'payroll', 'more'], centre: 'attendance' },
  employee: { keys: ['home', 'jobs', 'attendance', 'payroll', 'more'], centre: 'attendance' },
};

const wideSets: Record<Persona, readonly NavKey[]> = {
  admin: ['home', 'team', 'jobs', 'kasbon', 'transactions', 'payroll', 'reports'],
  supervisor: ['home', 'attendance', 'team', 'jobs', 'kasbon', 'payroll'],
  cashier: ['home', 'attendance', 'transactions', 'kasbon', 'payroll'],
  employee: ['home', 'attendance', 'jobs', 'kasbon', 'payroll'],
};

export const extraAreaKeys: readonly NavKey[] = ['jobs', 'kasbon', 'transactions', 'reports', 'team'];
export const settingsGroupKeys: readonly NavKey[] = ['branches', 'pay_settings', 'roles', 'assistant', 'audit'];

/** The bottom tab bar of the phone frame, left to right. */
export function phoneTabs(me: Me): NavEntry[] {
  const set = phoneSets[personaOf(me)];
  return entries(me, set.keys, set.centre);
}

/** The persona's main list followed by every extra area not already in it. */
export function wideMainList(me: Me): NavEntry[] {
  const keys = wideSets[personaOf(me)];
  return entries(me, [...keys, ...extraAreaKeys.filter((key) => !keys.includes(key))]);
}

/** The settings group, filtered (without `more`). */
export function settingsGroup(me: Me): NavEntry[] {
  return entries(me, settingsGroupKeys);
}
