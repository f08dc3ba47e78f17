// Per-path choices about the frames' chrome.
import { isSingleRecordBelow } from './paths';

const creationPaths = new Set(['/jobs/new', '/kasbon/new', '/transaksi/new']);

/** Creation screens are left with a cross ("Tutup") instead of the back arrow. */
export function leavesWithClose(path: string): boolean {
  return creationPaths.has(path);
}

/** Full-screen tasks hide the phone's tab bar. */
export function hidesTabBar(path: string): boolean {
  return path === '/preview' || creationPaths.has(path) || isSingleRecordBelow(path, '/branches') || isSingleRecordBelow(path, '/roles');
}

export type RailContent = 'split' | 'screen' | 'nested';

const splitLists = ['/employees', '/jobs', '/transaksi'];

/** How the rail frame lays out its content area for a path. */
export function railContent(path: string, wideRail: boolean, tabRoot: boolean): RailContent {
  if (wideRail && path !== '/jobs/new') {
    if (splitLists.some((list) => path === list || isSingleRecordBelow(path, list))) return 'split';
  }
  return tabRoot ? 'screen' : 'nested';
}
