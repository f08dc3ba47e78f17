import { act, renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { isWideRail, layoutMode, useLayoutMode, type LayoutMode } from './layout';
import type { TargetPlatform } from './build-settings';

describe('layoutMode', () => {
  const cases: Array<[TargetPlatform, number, number, LayoutMode]> = [
    // desktop targets: sidebar from 1280 whatever the height, otherwise rail
    ['linux', 1280, 400, 'sidebar'],
    ['linux', 1279, 900, 'rail'],
    ['windows', 1440, 900, 'sidebar'],
    ['darwin', 500, 500, 'rail'],
    ['linux', 390, 844, 'rail'],
    // phone targets: never the sidebar; rail only when both sides reach 600
    ['android', 1440, 900, 'rail'],
    ['ios', 1280, 800, 'rail'],
    ['android', 600, 600, 'rail'],
    ['android', 599, 800, 'mobile'],
    ['android', 800, 599, 'mobile'],
    ['ios', 390, 844, 'mobile'],
  ];
  it.each(cases)('%s %i×%i → %s', (platform, width, height, mode) => {
    expect(layoutMode(width, height, platform)).toBe(mode);
  });
});

describe('isWideRail', () => {
  it.each<[LayoutMode, number, number, boolean]>([
    ['rail', 1000, 800, true],
    ['rail', 999, 800, false],
    ['rail', 1000, 1000, false],
    ['sidebar', 1440, 900, false],
    ['mobile', 1000, 500, false],
  ])('%s %i×%i → %s', (mode, width, height, expected) => {
    expect(isWideRail(mode, width, height)).toBe(expected);
  });
});

describe('useLayoutMode', () => {
  it('switches frames when the window is resized across 1280', () => {
    window.innerWidth = 1300;
    window.innerHeight = 800;
    const { result } = renderHook(() => useLayoutMode('linux'));
    expect(result.current).toBe('sidebar');
    act(() => {
      window.innerWidth = 1200;
      window.dispatchEvent(new Event('resize'));
    });
    expect(result.current).toBe('rail');
  });
});
