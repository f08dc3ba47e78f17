// Which frame the signed-in application uses, from the window's inner size and
// the target platform. Recomputed on every resize so crossing a boundary swaps
// frames at once while the route stays.
import { useSyncExternalStore } from 'react';
import { isDesktopTarget, isMobileTarget, targetPlatform, type TargetPlatform } from './build-settings';

export type LayoutMode = 'sidebar' | 'rail' | 'mobile';

export function layoutMode(width: number, height: number, platform: TargetPlatform): LayoutMode {
  if (!isMobileTarget(platform) && width >= 1280 && (isDesktopTarget(platform) || height >= 600)) return 'sidebar';
  if (isDesktopTarget(platform) || (width >= 600 && height >= 600)) return 'rail';
  return 'mobile';
}

/** Any frame with a navigation column (not the phone frame). */
export function isWide(mode: LayoutMode): boolean {
  return mode !== 'mobile';
}

/** A rail frame roomy enough for list screens to show list and detail side by side. */
export function isWideRail(mode: LayoutMode, width: number, height: number): boolean {
  return mode === 'rail' && width >= 1000 && width > height;
}

export interface WindowSize {
  width: number;
  height: number;
}

function subscribe(onChange: () => void): () => void {
  window.addEventListener('resize', onChange);
  return () => window.removeEventListener('resize', onChange);
}

// useSyncExternalStore compares snapshots by identity, so the size is cached
// until one of its numbers changes.
let cachedSize: WindowSize = { width: 0, height: 0 };
function readSize(): WindowSize {
  const width = window.innerWidth;
  const height = window.innerHeight;
  if (width !== cachedSize.width || height !== cachedSize.height) cachedSize = { width, height };
  return cachedSize;
}

export function useWindowSize(): WindowSize {
  return useSyncExternalStore(subscribe, readSize, readSize);
}

export interface Layout extends WindowSize {
  mode: LayoutMode;
  wide: boolean;
  wideRail: boolean;
}

/** The layout of the current window, following resizes. */
export function useLayout(platform: TargetPlatform = targetPlatform): Layout {
  const { width, height } = useWindowSize();
  const mode = layoutMode(width, height, platform);
  return { width, height, mode, wide: isWide(mode), wideRail: isWideRail(mode, width, height) };
}

export function useLayoutMode(platform: TargetPlatform = targetPlatform): LayoutMode {
  return useLayout(platform).mode;
}
