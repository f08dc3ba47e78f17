// Which navigation entry the frame highlights for a path.
import { teamRoute } from '../access';
import type { LayoutMode } from '../layout';
import type { Me } from '../me';
import { phoneTabs, settingsGroup, wideMainList, type NavEntry, type NavKey } from '../navigation';
import { moreContents } from './more-contents';

/**
 * P matches entry path E when it is E or lies below it; `/` matches only
 * itself, and `/attendance` leaves the review queue and its records to others.
 */
export function pathMatches(path: string, entryPath: string): boolean {
  if (path === entryPath) return true;
  if (entryPath === '/') return false;
  if (entryPath === '/attendance' && (path === '/attendance/review' || path.startsWith('/attendance/review/'))) {
    return false;
  }
  return path.startsWith(`${entryPath}/`);
}

function firstMatch(entries: readonly NavEntry[], path: string): NavKey | undefined {
  return entries.find((entry) => entry.path !== undefined && pathMatches(path, entry.path))?.key;
}

const morePaths = ['/profile', '/asisten-ai', '/privacy', '/lainnya'];

export function activeEntry(path: string, mode: LayoutMode, me: Me): NavKey | null {
  if (pathMatches(path, '/payroll/bonus')) {
    const holdsPaySettings = settingsGroup(me).some((entry) => entry.key === 'pay_settings');
    return mode === 'sidebar' && holdsPaySettings ? 'pay_settings' : 'more';
  }
  if (teamRoute(me) === '/employees' && pathMatches(path, '/attendance/review')) return 'team';
  if (mode === 'mobile') {
    const tab = firstMatch(phoneTabs(me), path);
    if (tab) return tab;
    const { areas, settings } = moreContents(me, mode);
    if (firstMatch([...areas, ...settings], path)) return 'more';
  } else {
    const key = firstMatch(wideMainList(me), path) ?? firstMatch(settingsGroup(me), path);
    if (key) return key;
  }
  if (morePaths.some((morePath) => pathMatches(path, morePath))) return 'more';
  return null;
}
