// How the editor names modules, permission groups and permissions, and the
// order it shows the catalogue's permissions in.
import type { PermissionEntry } from './api';
import { modules, permissionActions, permissionGroups } from './texts';

function lookup(table: Readonly<Record<string, string>>, key: string): string | undefined {
  return Object.hasOwn(table, key) ? table[key] : undefined;
}

export function moduleLabel(key: string): string {
  return lookup(modules, key) ?? key;
}

export function permissionGroupLabel(group: string): string {
  return lookup(permissionGroups, group) ?? group;
}

/** A permission is named by its action, the part after the first dot (the whole key without one). */
export function permissionLabel(key: string): string {
  const dot = key.indexOf('.');
  const action = dot === -1 ? key : key.slice(dot + 1);
  return lookup(permissionActions, action) ?? action.replaceAll('_', ' ');
}

export interface PermissionGroup {
  group: string;
  keys: string[];
}

/** Groups in the order of their first appearance in the catalogue, keys in catalogue order within a group. */
export function groupPermissions(catalogue: readonly PermissionEntry[]): PermissionGroup[] {
  const groups = new Map<string, string[]>();
  for (const { key, group } of catalogue) {
    const keys = groups.get(group);
    if (keys) keys.push(key);
    else groups.set(group, [key]);
  }
  return [...groups].map(([group, keys]) => ({ group, keys }));
}
