// The role editor's state and the tests that decide what it may send.
import type { Role } from './api';

export interface EditorState {
  roleId: string;
  name: string;
  permissions: string[];
  visible: string[];
}

export function editorStateOf(role: Role): EditorState {
  return { roleId: role.id, name: role.name, permissions: [...role.permissions], visible: [...role.visible] };
}

/** Switching one key on or off; nothing else in the set moves. */
export function toggleKey(keys: readonly string[], key: string, on: boolean): string[] {
  if (on) return keys.includes(key) ? [...keys] : [...keys, key];
  return keys.filter((k) => k !== key);
}

function sameSet(a: readonly string[], b: readonly string[]): boolean {
  const left = new Set(a);
  const right = new Set(b);
  return left.size === right.size && [...left].every((k) => right.has(k));
}

export function isUnchanged(state: EditorState, role: Role): boolean {
  return (
    state.name.trim() === role.name &&
    sameSet(state.permissions, role.permissions) &&
    sameSet(state.visible, role.visible)
  );
}

export const minNameLength = 2;

export function nameIsLongEnough(name: string): boolean {
  return [...name.trim()].length >= minNameLength;
}

export function canSave(state: EditorState, role: Role, canManage: boolean, busy: boolean): boolean {
  return canManage && !busy && nameIsLongEnough(state.name) && !isUnchanged(state, role);
}

/** Built-in roles and roles someone holds cannot be deleted. */
export function isDeletable(role: Role): boolean {
  return !role.isSystem && role.memberCount === 0;
}
