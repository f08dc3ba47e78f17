import { afterEach, describe, expect, it } from 'vitest';
import { createUpdateStore, downloadPercent, type UpdateView } from './update-store';
import { deferred, installStandInHost, offered } from './update-test-host';

afterEach(() => {
  delete window.__WIRASTA_HOST__;
});

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('downloadPercent', () => {
  it.each([
    [150_000, 200_000, 75],
    [0, 200_000, 0],
    [1, 3, 33],
    [199_999, 200_000, 99],
    [200_000, 200_000, 100],
    [250_000, 200_000, 100], // more than announced
    [10, null, null], // no total
    [10, 0, null], // a total of 0 says nothing
    [10, -5, null],
  ])('%d of %s → %s', (received, total, percent) => {
    expect(downloadPercent(received, total)).toBe(percent);
  });
});

describe('check', () => {
  it.each<[string, () => unknown, string, UpdateView]>([
    ['an update', () => offered, 'available', { phase: 'available', version: '0.3.0' }],
    ['no update', () => null, 'none', { phase: 'idle' }],
    ['a failure', () => Promise.reject(new Error('offline')), 'error', { phase: 'idle' }],
    ['an unreadable answer', () => ({ version: 3 }), 'error', { phase: 'idle' }],
  ])('with %s answers %s', async (_name, answer, result, view) => {
    installStandInHost({ 'plugin:updater|check': answer });
    const store = createUpdateStore();
    expect(await store.check()).toBe(result);
    expect(store.getView()).toEqual(view);
  });

  it('is none outside the host and asks nothing', async () => {
    const store = createUpdateStore();
    expect(await store.check()).toBe('none');
    expect(store.getView()).toEqual({ phase: 'idle' });
  });

  it('is busy while a check runs, and answers a shown update without asking again', async () => {
    const reply = deferred();
    const host = installStandInHost({ 'plugin:updater|check': () => reply.promise });
    const store = createUpdateStore();
    const first = store.check();
    expect(store.getView().phase).toBe('checking');
    expect(await store.check()).toBe('busy');
    reply.resolve(offered);
    expect(await first).toBe('available');
    expect(await store.check()).toBe('available');
    expect(host.count('plugin:updater|check')).toBe(1);
  });

  it('asks the host again after "Nanti"', async () => {
    const host = installStandInHost({ 'plugin:updater|check': () => offered });
    const store = createUpdateStore();
    await store.check();
    store.dismiss();
    expect(store.getView()).toEqual({ phase: 'idle' });
    expect(await store.check()).toBe('available');
    expect(host.count('plugin:updater|check')).toBe(2);
  });
});

describe('install', () => {
  async function offeredStore(download: () => Promise<unknown>) {
    const host = installStandInHost({
      'plugin:updater|check': () => offered,
      'plugin:updater|download_and_install': download,
      'plugin:process|restart': () => new Promise(() => {}),
    });
    const store = createUpdateStore();
    await store.check();
    const views: UpdateView[] = [];
    store.subscribe(() => views.push(store.getView()));
    return { host, store, views };
  }

  it('publishes the percent only when it changes, then restarts', async () => {
    const download = deferred();
    const { host, store, views } = await offeredStore(() => download.promise);
    void store.install();
    await settle();
    const send = (event: unknown) => host.send('plugin:updater|download_and_install', event);
    send({ event: 'Started', data: { contentLength: 200_000 } });
    for (const chunkLength of [100, 100, 149_800, 1_000, 49_000]) send({ event: 'Progress', data: { chunkLength } });
    send({ event: 'Finished' });
    expect(views.map((v) => v.percent)).toEqual([null, 0, 75, 100]);
    expect(store.getView()).toEqual({ phase: 'downloading', version: '0.3.0', percent: 100 });
    download.resolve(null);
    await settle();
    expect(host.calls.map((c) => c.cmd)).toEqual([
      'plugin:updater|check',
      'plugin:updater|download_and_install',
      'plugin:process|restart',
    ]);
    expect(host.calls[1]?.args.rid).toBe(1);
  });

  it('shows no percent to the end when the total is unknown', async () => {
    const download = deferred();
    const { host, store, views } = await offeredStore(() => download.promise);
    void store.install();
    await settle();
    host.send('plugin:updater|download_and_install', { event: 'Started', data: { contentLength: null } });
    host.send('plugin:updater|download_and_install', { event: 'Progress', data: { chunkLength: 5_000 } });
    host.send('plugin:updater|download_and_install', { event: 'Finished' });
    expect(views).toEqual([{ phase: 'downloading', version: '0.3.0', percent: null }]);
  });

  it('fails to "failed", and a retry downloads again; a second install meanwhile does nothing', async () => {
    let attempt = 0;
    const second = deferred();
    const { host, store } = await offeredStore(() => (++attempt === 1 ? Promise.reject(new Error('sig')) : second.promise));
    await store.install();
    expect(store.getView()).toEqual({ phase: 'failed', version: '0.3.0' });
    void store.install();
    expect(store.getView().phase).toBe('downloading');
    await store.install();
    await settle();
    expect(host.count('plugin:updater|download_and_install')).toBe(2);
    expect(host.count('plugin:process|restart')).toBe(0);
  });

  it('does nothing without a held update', async () => {
    const host = installStandInHost({});
    const store = createUpdateStore();
    await store.install();
    expect(store.getView()).toEqual({ phase: 'idle' });
    expect(host.calls).toEqual([]);
  });
});
