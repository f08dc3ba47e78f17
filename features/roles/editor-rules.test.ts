import { describe, expect, it } from 'vitest';
import type { Role } from './api';
import { canSave, editorStateOf, isDeletable, isUnchanged, toggleKey, type EditorState } from './editor-rules';

const role: Role = {
  id: 'r1',
  name: 'Kepala mekanik',
  isSystem: false,
  memberCount: 0,
  permissions: ['job.view_all', 'job.approve', 'attendance.clock_in'],
  visible: ['home', 'jobs'],
};

const loaded = editorStateOf(role);
const edit = (changes: Partial<EditorState>): EditorState => ({ ...loaded, ...changes });

describe('toggleKey', () => {
  it.each([
    ['adds a key switched on', ['a'], 'b', true, ['a', 'b']],
    ['never adds a key twice', ['a', 'b'], 'b', true, ['a', 'b']],
    ['removes a key switched off', ['a', 'b', 'c'], 'b', false, ['a', 'c']],
    ['switching off an absent key changes nothing', ['a'], 'z', false, ['a']],
  ])('%s', (_case, keys, key, on, expected) => {
    expect(toggleKey(keys, key, on)).toEqual(expected);
  });

  it('leaves the given list alone', () => {
    const keys = ['a'];
    toggleKey(keys, 'b', true);
    expect(keys).toEqual(['a']);
  });
});

describe('isUnchanged', () => {
  it.each([
    ['the state as loaded', loaded, true],
    ['blanks around the same name', edit({ name: '  Kepala mekanik ' }), true],
    ['the same sets in another order', edit({ permissions: ['attendance.clock_in', 'job.approve', 'job.view_all'], visible: ['jobs', 'home'] }), true],
    ['a permission switched on and off again', edit({ permissions: toggleKey(toggleKey(loaded.permissions, 'job.cancel', true), 'job.cancel', false) }), true],
    ['a permission switched off and on again', edit({ permissions: toggleKey(toggleKey(loaded.permissions, 'job.approve', false), 'job.approve', true) }), true],
    ['another name', edit({ name: 'Kepala bengkel' }), false],
    ['the name in another case', edit({ name: 'kepala mekanik' }), false],
    ['one permission more', edit({ permissions: [...loaded.permissions, 'job.cancel'] }), false],
    ['one permission swapped for another of the same count', edit({ permissions: ['job.view_all', 'job.approve', 'attendance.clock_out'] }), false],
    ['one module less', edit({ visible: ['home'] }), false],
    ['a module swapped', edit({ visible: ['home', 'audit'] }), false],
  ])('%s → %s', (_case, state, unchanged) => {
    expect(isUnchanged(state, role)).toBe(unchanged);
  });
});

describe('canSave', () => {
  const changed = edit({ visible: ['home'] });
  it.each([
    ['a change, with the right, nothing running', changed, true, false, true],
    ['without role.manage', changed, false, false, false],
    ['while a request runs', changed, true, true, false],
    ['nothing changed', loaded, true, false, false],
    ['a name of one character after trimming', edit({ name: ' K ' }), true, false, false],
    ['a name of two characters', edit({ name: ' Ka ' }), true, false, true],
  ])('%s → %s', (_case, state, canManage, busy, expected) => {
    expect(canSave(state, role, canManage, busy)).toBe(expected);
  });
});

describe('isDeletable', () => {
  it.each([
    ['a custom role nobody holds', { isSystem: false, memberCount: 0 }, true],
    ['a custom role with one member', { isSystem: false, memberCount: 1 }, false],
    ['a built-in role nobody holds', { isSystem: true, memberCount: 0 }, false],
  ])('%s → %s', (_case, kind, expected) => {
    expect(isDeletable({ ...role, ...kind })).toBe(expected);
  });
});
