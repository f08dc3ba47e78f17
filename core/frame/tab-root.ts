// Tab roots are the frame's own top-level destinations; they get no back control.
import type { LayoutMode } from '../layout';
import type { Me } from '../me';
import { isSingleRecordBelow } from './paths';
import { navEntry, phoneTabs, settingsGroup, wideMainList, type NavEntry } from '../navigation';

function paths(entries: readonly (NavEntry | undefined)[]): string[] {
  return entries.flatMap((entry) => (entry?.path ? [entry.path] : []));
}

export function isTabRoot(path: string, mode: LayoutMode, me: Me): boolean {
  if (mode === 'mobile') return paths(phoneTabs(me)).includes(path);
  const more = navEntry(me, 'more');
  if (mode === 'rail') return paths([...wideMainList(me), more]).includes(path);
  if (path === '/profile' || isSingleRecordBelow(path, '/branches')) return true;
  return paths([...wideMainList(me), ...settingsGroup(me), more]).includes(path);
}
