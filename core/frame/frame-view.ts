// Everything a frame draws, worked out once per render by the app frame.
import type { QuickCreateEntry } from '../access';
import type { Me } from '../me';
import type { NavEntry, NavKey } from '../navigation';

export interface FrameView {
  me: Me;
  path: string;
  active: NavKey | null;
  tabRoot: boolean;
  backTo: string;
  title: string;
  subtitle?: string;
  contentWidth: number;
  phoneTabs: NavEntry[];
  wideMainList: NavEntry[];
  settingsGroup: NavEntry[];
  more: NavEntry;
  /** Empty when quick create is not available. */
  quickCreate: QuickCreateEntry[];
  openQuickCreate: () => void;
  setActionArea: (element: HTMLElement | null) => void;
  setBadgeArea: (element: HTMLElement | null) => void;
}
