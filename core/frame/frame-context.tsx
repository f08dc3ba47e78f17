// What the current frame offers the screen inside it: where it is, whether
// its header has room for actions and a badge, and a way to set the header's
// title while the screen is shown.
import { createContext, useContext } from 'react';
import type { LayoutMode } from '../layout';

export interface ScreenTitle {
  title: string;
  subtitle?: string;
}

export interface FrameServices {
  mode: LayoutMode;
  wideRail: boolean;
  tabRoot: boolean;
  /** The header's action area, once mounted; null where the frame has none. */
  actionArea: HTMLElement | null;
  /** The badge area beside the title (sidebar header bar only). */
  badgeArea: HTMLElement | null;
  /** Called with null when the screen goes away; `owner` keeps a leaving screen from clearing its successor's title. */
  setScreenTitle: (owner: symbol, title: ScreenTitle | null) => void;
}

// Outside any frame (a screen rendered alone) there is nowhere to put header
// content: screens then draw their own title and actions.
const standalone: FrameServices = {
  mode: 'mobile',
  wideRail: false,
  tabRoot: false,
  actionArea: null,
  badgeArea: null,
  setScreenTitle: () => {},
};

export const FrameContext = createContext<FrameServices>(standalone);

export function useFrame(): FrameServices {
  return useContext(FrameContext);
}
