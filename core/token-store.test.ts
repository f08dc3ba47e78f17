import { describe, expect, it, vi } from 'vitest';
import { takeBootToken } from './boot-handover';
import { tokenStorageKey } from './token-record';
import { createTokenStore } from './token-store';

function memoryStorage(initial?: string) {
  const items = new Map<string, string>();
  if (initial !== undefined) items.set(tokenStorageKey, initial);
  return {
    items,
    getItem: (key: string) => items.get(key) ?? null,
    setItem: (key: string, value: string) => void items.set(key, value),
  };
}

describe('token store', () => {
  it.each([
    ['{"state":{"token":"abc"},"version":0}', 'abc'],
    ['{"state":{"token":"abc"},"version":1}', null],
    ['{"state":{"token":null},"version":0}', null],
    ['not json', null],
    [undefined, null],
  ])('reads record %j as token %j', (record, token) => {
    expect(createTokenStore(memoryStorage(record)).getToken()).toBe(token);
  });

  it('leaves a record of another version alone until the next change', () => {
    const stored = '{"state":{"token":"abc"},"version":1}';
    const storage = memoryStorage(stored);
    const store = createTokenStore(storage);
    expect(storage.items.get(tokenStorageKey)).toBe(stored);
    store.setToken('t2');
    expect(JSON.parse(storage.items.get(tokenStorageKey)!)).toEqual({ state: { token: 't2' }, version: 0 });
    store.clearToken();
    expect(JSON.parse(storage.items.get(tokenStorageKey)!)).toEqual({ state: { token: null }, version: 0 });
  });

  it('keeps the token in memory when storage refuses', () => {
    const store = createTokenStore({
      getItem: () => {
        throw new Error('denied');
      },
      setItem: () => {
        throw new Error('denied');
      },
    });
    store.setToken('abc');
    expect(store.getToken()).toBe('abc');
    expect(store.isHydrated()).toBe(true);
  });

  it('tells subscribers about every change', () => {
    const store = createTokenStore(memoryStorage());
    const listener = vi.fn();
    store.subscribe(listener);
    store.setToken('a');
    store.clearToken();
    expect(listener).toHaveBeenCalledTimes(2);
  });
});

describe('start-up hand-over', () => {
  it.each([
    ['localhost', '#wrboot=a%2Fb%3D&x=1', '{"state":{"token":"a/b="},"version":0}'],
    ['127.0.0.1', '#wrboot=%E0%A4%A', '{"state":{"token":"%E0%A4%A"},"version":0}'],
    ['[::1]', '#wrboot=tok', '{"state":{"token":"tok"},"version":0}'],
    ['wirasta.id', '#wrboot=tok', undefined],
    ['app', '#wrboot=tok', undefined],
    ['localhost', '#wrboot=&x=1', undefined],
  ])('on %s with %s stores %j and drops the fragment', (hostname, hash, stored) => {
    const storage = memoryStorage();
    const replaceState = vi.fn();
    takeBootToken({ hostname, hash, pathname: '/login', search: '?a=1' }, { replaceState, state: null }, storage);
    expect(storage.items.get(tokenStorageKey)).toBe(stored);
    expect(replaceState).toHaveBeenCalledWith(null, '', '/login?a=1');
  });

  it('leaves an address without the fragment untouched', () => {
    const replaceState = vi.fn();
    takeBootToken({ hostname: 'localhost', hash: '#other', pathname: '/', search: '' }, { replaceState, state: null }, null);
    expect(replaceState).not.toHaveBeenCalled();
  });
});
