// How wide a screen's content may grow in each frame.
import type { LayoutMode } from '../layout';
import { hasExactTitle } from './page-title';
import { isSingleRecordBelow } from './paths';

export const NARROW_WIDTH = 720;
export const SIDEBAR_WIDE_WIDTH = 1280;
export const RAIL_WIDE_WIDTH = 1120;

const narrowPaths = new Set([
  '/jobs/new',
  '/kasbon/new',
  '/transaksi/new',
  '/profile',
  '/notifications',
  '/settings',
  '/settings/payroll',
  '/payroll/bonus',
  '/lainnya',
  '/asisten-ai',
]);

// Single records the sidebar frame lays out as wide as a list.
const wideRecordLists = ['/employees', '/payroll', '/roles', '/branches'];

export type WidthKind = 'narrow' | 'wide';

export function contentWidthKind(path: string, mode: LayoutMode): WidthKind {
  if (narrowPaths.has(path)) return 'narrow';
  if (hasExactTitle(path)) return 'wide';
  if (mode === 'sidebar' && wideRecordLists.some((list) => isSingleRecordBelow(path, list))) return 'wide';
  return 'narrow';
}

/** The content's maximum width in CSS pixels. */
export function contentMaxWidth(path: string, mode: LayoutMode): number {
  if (mode === 'rail' && path.startsWith('/payroll/')) return RAIL_WIDE_WIDTH;
  if (contentWidthKind(path, mode) === 'narrow') return NARROW_WIDTH;
  return mode === 'sidebar' ? SIDEBAR_WIDE_WIDTH : RAIL_WIDE_WIDTH;
}
