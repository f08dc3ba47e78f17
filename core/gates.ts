// Where a principal may go: the default landing path and the gates of the
// routes, each answering null when the route may open, otherwise the path
// to go to instead. Apart from the access model because the landing path
// follows the navigation, which is built on that model.
import { can, hasAssistantAccess, hasAttendanceArea, hasModule, hasPaySettingsAccess, type ModuleKey } from './access';
import type { Me } from './me';
import { phoneTabs } from './navigation';

const landingByModule: ReadonlyArray<readonly [ModuleKey, string]> = [
  ['employees', '/employees'],
  ['cash_advance', '/kasbon'],
  ['transactions', '/transaksi'],
  ['reports', '/laporan'],
  ['audit', '/audit'],
  ['roles', '/roles'],
  ['branches', '/branches'],
  ['payroll', '/payroll'],
];

/** Where a principal goes when a gate turns it away; always a place it may open. */
export function defaultLandingPath(me: Me): string {
  const tab = phoneTabs(me).find((entry) => entry.key !== 'more' && entry.path);
  if (tab?.path) return tab.path;
  const byModule = landingByModule.find(([module]) => hasModule(me, module));
  return byModule ? byModule[1] : '/profile';
}

function turnAway(me: Me | undefined): string {
  return me ? defaultLandingPath(me) : '/';
}

export function moduleGate(me: Me | undefined, module: ModuleKey): string | null {
  return me && hasModule(me, module) ? null : turnAway(me);
}

export function attendanceGate(me: Me | undefined): string | null {
  return me && hasAttendanceArea(me) ? null : turnAway(me);
}

export function jobsGate(me: Me | undefined): string | null {
  return moduleGate(me, 'jobs');
}

export function assistantGate(me: Me | undefined): string | null {
  return me && hasAssistantAccess(me) ? null : turnAway(me);
}

export function paySettingsGate(me: Me | undefined): string | null {
  return me && hasPaySettingsAccess(me) ? null : turnAway(me);
}

export function bonusGate(me: Me | undefined): string | null {
  return me && can(me, 'settings.manage') ? null : '/payroll';
}
