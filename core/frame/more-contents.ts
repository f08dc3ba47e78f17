// What the "more" page lists from the navigation, per frame: the sidebar
// already shows everything, the rail lacks the settings group, and the phone
// also lacks the areas that did not fit in its tab bar.
import type { LayoutMode } from '../layout';
import type { Me } from '../me';
import { extraAreaKeys, navEntry, phoneTabs, settingsGroup, type NavEntry } from '../navigation';

export interface MoreContents {
  areas: NavEntry[];
  settings: NavEntry[];
}

export function moreContents(me: Me, mode: LayoutMode): MoreContents {
  if (mode === 'sidebar') return { areas: [], settings: [] };
  if (mode === 'rail') return { areas: [], settings: settingsGroup(me) };
  const tabKeys = new Set(phoneTabs(me).map((entry) => entry.key));
  const areas = extraAreaKeys.flatMap((key) => {
    const entry = tabKeys.has(key) ? undefined : navEntry(me, key);
    return entry ? [entry] : [];
  });
  return { areas, settings: settingsGroup(me) };
}

/** Tiles in two columns only fill evenly with an even count; otherwise rows. */
export function areasLayout(count: number): 'grid' | 'rows' | 'none' {
  if (count === 0) return 'none';
  return count % 2 === 0 ? 'grid' : 'rows';
}
