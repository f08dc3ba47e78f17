import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createPositionReader, GpsError, type GpsErrorCode } from './position-reader';

interface PendingSample {
  high: boolean;
  resolve(position: unknown): void;
  reject(reason: unknown): void;
}

function fakeHost(options: { mobile?: boolean; permission?: string; afterRequest?: string; permissionFails?: boolean } = {}) {
  const samples: PendingSample[] = [];
  const commands: string[] = [];
  let permission = options.permission ?? 'granted';
  const host = {
    isMobileHost: () => options.mobile ?? true,
    now: () => Date.now(),
    invoke<T>(command: string, args?: Record<string, unknown>): Promise<T> {
      commands.push(command);
      if (command === 'plugin:geolocation|check_permissions') {
        if (options.permissionFails) return Promise.reject(new Error('no plugin'));
        return Promise.resolve({ location: permission } as T);
      }
      if (command === 'plugin:geolocation|request_permissions') {
        permission = options.afterRequest ?? permission;
        return Promise.resolve({ location: permission } as T);
      }
      const { enableHighAccuracy } = (args as { options: { enableHighAccuracy: boolean } }).options;
      return new Promise<T>((resolve, reject) => {
        samples.push({ high: enableHighAccuracy, resolve: resolve as (p: unknown) => void, reject });
      });
    },
  };
  return { host, samples, commands };
}

const at = (latitude: number, longitude = 106.8, accuracy = 12) => ({ coords: { latitude, longitude, accuracy } });

async function settle<T>(promise: Promise<T>): Promise<{ value?: T; code?: GpsErrorCode }> {
  try {
    return { value: await promise };
  } catch (error) {
    if (error instanceof GpsError) return { code: error.code };
    throw error;
  }
}

const flush = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => {
  vi.useFakeTimers({ now: new Date('2026-03-16T01:00:00Z') });
});
afterEach(() => {
  vi.useRealTimers();
});

describe('position reader', () => {
  it('fails with not_mobile outside a phone host, and its warm-up asks nothing', async () => {
    const { host, commands } = fakeHost({ mobile: false });
    const reader = createPositionReader(host);
    reader.warmUp();
    expect(await settle(reader.read())).toEqual({ code: 'not_mobile' });
    expect(commands).toEqual([]);
  });

  it('lets a second read join the reading in flight', async () => {
    const { host, samples } = fakeHost();
    const reader = createPositionReader(host);
    const first = reader.read();
    await flush();
    const second = reader.read();
    await flush();
    expect(samples).toHaveLength(1);
    samples[0]!.resolve(at(-6.2));
    expect(await first).toEqual({ latitude: -6.2, longitude: 106.8, accuracyM: 12 });
    expect(await second).toEqual(await first);
  });

  it.each([
    { label: 'just taken', ageMs: 0, asksAgain: false },
    { label: 'almost stale', ageMs: 29_999, asksAgain: false },
    { label: 'stale', ageMs: 30_000, asksAgain: true },
    { label: 'from the future (clock set back)', ageMs: -1, asksAgain: true },
  ])('reuses a reading only while it is fresh: $label', async ({ ageMs, asksAgain }) => {
    const { host, samples } = fakeHost();
    let clock = Date.now();
    const reader = createPositionReader({ ...host, now: () => clock });
    const first = reader.read();
    await flush();
    samples[0]!.resolve(at(-6.2));
    await first;
    clock += ageMs;
    const second = reader.read();
    await flush();
    expect(samples).toHaveLength(asksAgain ? 2 : 1);
    if (asksAgain) samples[1]!.resolve(at(-6.3));
    expect((await second).latitude).toBe(asksAgain ? -6.3 : -6.2);
  });

  it('drops the cached reading on forget and when the app is hidden', async () => {
    for (const drop of ['forget', 'hidden'] as const) {
      const { host, samples } = fakeHost();
      const reader = createPositionReader(host);
      const first = reader.read();
      await flush();
      samples[0]!.resolve(at(-6.2));
      await first;
      reader[drop]();
      void reader.read();
      await flush();
      expect(samples).toHaveLength(2);
    }
  });

  it('takes the reading again once when the app went to the background meanwhile, and gives up the second time', async () => {
    const { host, samples } = fakeHost();
    const reader = createPositionReader(host);
    const once = reader.read();
    await flush();
    reader.hidden();
    samples[0]!.resolve(at(-6.2));
    await flush();
    expect(samples).toHaveLength(2);
    samples[1]!.resolve(at(-6.25));
    expect((await once).latitude).toBe(-6.25);

    reader.forget();
    const twice = settle(reader.read());
    await flush();
    reader.hidden();
    samples[2]!.resolve(at(-6.2));
    await flush();
    reader.hidden();
    samples[3]!.resolve(at(-6.3));
    expect(await twice).toEqual({ code: 'unavailable' });
  });

  it.each([
    {
      label: 'high accuracy answers in time',
      script: async (s: PendingSample[]) => s[0]!.resolve(at(-6.1)),
      result: { value: { latitude: -6.1, longitude: 106.8, accuracyM: 12 } },
    },
    {
      label: 'high accuracy fails, low accuracy answers',
      script: async (s: PendingSample[]) => {
        s[0]!.reject(new Error('no fix'));
        await flush();
        expect(s[1]!.high).toBe(false);
        s[1]!.resolve(at(-6.2, 106.8, 80));
      },
      result: { value: { latitude: -6.2, longitude: 106.8, accuracyM: 80 } },
    },
    {
      label: 'high accuracy is slow, then answers before low accuracy',
      script: async (s: PendingSample[]) => {
        await vi.advanceTimersByTimeAsync(10_000);
        expect(s).toHaveLength(2);
        s[0]!.resolve(at(-6.3));
      },
      result: { value: { latitude: -6.3, longitude: 106.8, accuracyM: 12 } },
    },
    {
      label: 'both fail',
      script: async (s: PendingSample[]) => {
        s[0]!.reject(new Error('no fix'));
        await flush();
        s[1]!.reject(new Error('no fix'));
      },
      result: { code: 'unavailable' },
    },
    {
      label: 'neither answers within 10 + 10 seconds',
      script: async () => {
        await vi.advanceTimersByTimeAsync(19_999);
        await vi.advanceTimersByTimeAsync(1);
      },
      result: { code: 'unavailable' },
    },
  ])('samples by the two time limits: $label', async ({ script, result }) => {
    const { host, samples } = fakeHost();
    const reader = createPositionReader(host);
    const reading = settle(reader.read());
    await flush();
    await script(samples);
    expect(await reading).toEqual(result);
  });

  it.each([
    { label: 'zero accuracy', position: at(-6.2, 106.8, 0) },
    { label: 'negative accuracy', position: at(-6.2, 106.8, -3) },
    { label: 'accuracy not a number', position: at(-6.2, 106.8, Number.NaN) },
    { label: 'infinite latitude', position: at(Number.POSITIVE_INFINITY) },
    { label: 'longitude as text', position: { coords: { latitude: -6.2, longitude: '106.8', accuracy: 5 } } },
    { label: 'no coordinates', position: {} },
    { label: 'nothing', position: null },
  ])('refuses an unusable sample: $label', async ({ position }) => {
    const { host, samples } = fakeHost();
    const reader = createPositionReader(host);
    const reading = settle(reader.read());
    await flush();
    samples[0]!.resolve(position);
    expect(await reading).toEqual({ code: 'invalid_sample' });
    // Nothing unusable is kept: the next read asks again.
    void reader.read();
    await flush();
    expect(samples).toHaveLength(2);
  });

  it.each([
    { label: 'granted', permission: 'granted', afterRequest: undefined, permissionFails: false, result: 'reading', requested: false },
    { label: 'granted when asked', permission: 'prompt', afterRequest: 'granted', permissionFails: false, result: 'reading', requested: true },
    { label: 'refused when asked', permission: 'prompt', afterRequest: 'denied', permissionFails: false, result: 'permission_denied', requested: true },
    { label: 'host cannot tell', permission: 'granted', afterRequest: undefined, permissionFails: true, result: 'permission_denied', requested: false },
  ])('asks for the location permission: $label', async ({ permission, afterRequest, permissionFails, result, requested }) => {
    const { host, samples, commands } = fakeHost({ permission, afterRequest, permissionFails });
    const reader = createPositionReader(host);
    const reading = settle(reader.read());
    await flush();
    samples[0]?.resolve(at(-6.2));
    const outcome = await reading;
    expect(outcome.code ?? 'reading').toBe(result);
    expect(commands.includes('plugin:geolocation|request_permissions')).toBe(requested);
  });

  it('a read that joined a failed reading reads anew', async () => {
    const { host, samples } = fakeHost();
    const reader = createPositionReader(host);
    const first = settle(reader.read());
    await flush();
    const second = reader.read();
    await flush();
    samples[0]!.resolve(at(Number.NaN));
    expect(await first).toEqual({ code: 'invalid_sample' });
    await flush();
    expect(samples).toHaveLength(2);
    samples[1]!.resolve(at(-6.4));
    expect((await second).latitude).toBe(-6.4);
  });

  it.each([
    { label: 'granted: reads in the background, a later read takes it', permission: 'granted', samples: 1 },
    { label: 'not granted: asks nothing more', permission: 'prompt', samples: 0 },
  ])('warm-up, $label', async ({ permission, samples: expected }) => {
    const { host, samples, commands } = fakeHost({ permission });
    const reader = createPositionReader(host);
    reader.warmUp();
    await flush();
    expect(samples).toHaveLength(expected);
    expect(commands).not.toContain('plugin:geolocation|request_permissions');
    if (expected === 0) return;
    reader.warmUp();
    await flush();
    expect(samples).toHaveLength(1);
    samples[0]!.resolve(at(-6.2));
    await flush();
    expect((await reader.read()).latitude).toBe(-6.2);
    expect(samples).toHaveLength(1);
  });

  it('warm-up swallows a failed reading', async () => {
    const { host, samples } = fakeHost();
    const reader = createPositionReader(host);
    reader.warmUp();
    await flush();
    samples[0]!.reject(new Error('no fix'));
    await flush();
    samples[1]!.reject(new Error('no fix'));
    await flush();
    // An unhandled rejection would fail the run; a later read starts afresh.
    void reader.read();
    await flush();
    expect(samples).toHaveLength(3);
  });
});
