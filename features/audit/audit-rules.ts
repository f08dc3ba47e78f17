// The audit screen's pure rules: the query parameters a filter asks for, the
// day "today" is, and how an entry's action and time are written. Every day
// and time is the organization's, never the device's.
import { addDays, formatDayMonth, formatTime, localDateOf, todayInZone } from '../../core/datetime';
import type { JsonValue } from './api';
import { audit } from './texts';

export const AUDIT_RANGES = ['7', '14', '30', '90', 'custom'] as const;
export type AuditRange = (typeof AUDIT_RANGES)[number];
export const DEFAULT_AUDIT_RANGE: AuditRange = '14';
export const AUDIT_PAGE_SIZE = 50;

export interface AuditFilter {
  /** An action key; empty for every action. */
  action: string;
  range: AuditRange;
  /** The typed dates of the custom range (YYYY-MM-DD or empty). */
  from: string;
  to: string;
}

/** The list's query parameters, in the order they are sent; absent ones are left out. */
export interface AuditParams {
  from?: string;
  to?: string;
  action?: string;
  entityType?: string;
  entityId?: string;
  limit: number;
}

export const initialAuditFilter: AuditFilter = { action: '', range: DEFAULT_AUDIT_RANGE, from: '', to: '' };

/** What the screen asks for on entry: the service's default range, one page. */
export const initialAuditParams: AuditParams = { limit: AUDIT_PAGE_SIZE };

/**
 * The parameters of a filter, or nothing when its custom range has only one
 * date. The default range sends no dates: the service applies its own and
 * says which. A range of N days ends on `today`.
 */
export function auditParams(filter: AuditFilter, today: string): AuditParams | undefined {
  let dates: { from: string; to: string } | undefined;
  if (filter.range === 'custom') {
    const [from, to] = [filter.from.trim(), filter.to.trim()];
    if ((from === '') !== (to === '')) return undefined;
    if (from !== '') dates = { from, to };
  } else if (filter.range !== DEFAULT_AUDIT_RANGE) {
    dates = { from: addDays(today, -(Number(filter.range) - 1)), to: today };
  }
  const action = filter.action.trim();
  return { ...dates, ...(action ? { action } : {}), limit: AUDIT_PAGE_SIZE };
}

/** The organization's today: the one the service last reported, else the date now in the organization's zone. */
export function auditToday(listToday: string | undefined, zone: string, now: number = Date.now()): string {
  return listToday || todayInZone(zone, now);
}

export function actionLabel(action: string): string {
  return Object.hasOwn(audit.actions, action) ? audit.actions[action as keyof typeof audit.actions] : action;
}

/**
 * "5 Mar 07:52" in the organization's zone; an entry filed under another day
 * than that (`localDate`) says so first: "4 Mar · 5 Mar 00:10". An unreadable
 * time leaves the day alone.
 */
export function auditTimeLabel(entry: { createdAt: string; localDate: string }, zone: string): string {
  const day = localDateOf(entry.createdAt, zone);
  if (day === undefined) return formatDayMonth(entry.localDate);
  const label = `${formatDayMonth(day)} ${formatTime(entry.createdAt, zone)}`;
  return day === entry.localDate ? label : `${formatDayMonth(entry.localDate)} · ${label}`;
}

/** A snapshot written out with two-space indentation; nothing when there is none. */
export function snapshotText(value: JsonValue | undefined): string | undefined {
  return value === null || value === undefined ? undefined : JSON.stringify(value, null, 2);
}
