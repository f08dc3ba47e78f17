import { describe, expect, it, vi } from 'vitest';
import { hidesTabBar, leavesWithClose, railContent, type RailContent } from './frame-shape';
import { preloadInSequence, preloadPaths } from './warm-navigation';

describe('phone chrome per path', () => {
  it.each<[string, boolean, boolean]>([
    ['/jobs/new', true, true],
    ['/kasbon/new', true, true],
    ['/transaksi/new', true, true],
    ['/preview', true, false],
    ['/branches/b-1', true, false],
    ['/roles/r-1', true, false],
    ['/branches', false, false],
    ['/roles/r-1/edit', false, false],
    ['/jobs/j-1', false, false],
  ])('%s hides the tab bar: %s, closes with a cross: %s', (path, hidden, cross) => {
    expect(hidesTabBar(path)).toBe(hidden);
    expect(leavesWithClose(path)).toBe(cross);
  });
});

describe('railContent', () => {
  it.each<[string, boolean, boolean, RailContent]>([
    ['/employees', true, false, 'split'],
    ['/jobs/j-1', true, false, 'split'],
    ['/transaksi/t-1', true, false, 'split'],
    ['/transaksi', true, true, 'split'],
    ['/jobs/new', true, false, 'nested'],
    ['/jobs/j-1/photos', true, false, 'nested'],
    ['/jobs', false, true, 'screen'],
    ['/jobs/j-1', false, false, 'nested'],
    ['/laporan', true, true, 'screen'],
  ])('%s (wide rail %s, tab root %s) → %s', (path, wideRail, tabRoot, content) => {
    expect(railContent(path, wideRail, tabRoot)).toBe(content);
  });
});

describe('preloading the destinations', () => {
  it('lists each path once, in order, without the reports', () => {
    expect(preloadPaths([['/', '/employees', undefined, '/payroll', '/lainnya'], ['/', '/jobs', '/laporan', '/payroll']])).toEqual([
      '/',
      '/employees',
      '/payroll',
      '/lainnya',
      '/jobs',
    ]);
  });

  it('runs one preload at a time and skips a failing one', async () => {
    const order: string[] = [];
    let running = 0;
    const preload = vi.fn(async (path: string) => {
      running += 1;
      expect(running).toBe(1);
      order.push(path);
      await Promise.resolve();
      running -= 1;
      if (path === '/b') throw new Error('offline');
    });
    await preloadInSequence(preload, ['/a', '/b', '/c'], new AbortController().signal);
    expect(order).toEqual(['/a', '/b', '/c']);
  });

  it('stops when the frame goes away', async () => {
    const controller = new AbortController();
    const preload = vi.fn(async (path: string) => {
      if (path === '/b') controller.abort();
    });
    await preloadInSequence(preload, ['/a', '/b', '/c', '/d'], controller.signal);
    expect(preload.mock.calls.map(([path]) => path)).toEqual(['/a', '/b']);
  });
});
