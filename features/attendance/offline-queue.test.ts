import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { Blob as NodeBlob } from 'node:buffer';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../core/http';
import { resetSession, sessionGeneration } from '../../core/session-reset';
import { tokenStore } from '../../core/token-store';
import {
  assertSession,
  discard,
  enqueue,
  listQueue,
  mustQueueClockOut,
  OfflineQueueError,
  photoChecksum,
  refreshForRetry,
  replayQueue,
  SessionMovedError,
  type NewQueueEntry,
  type QueuedClockAction,
  type QueueEntry,
  type QueueSender,
} from './offline-queue';
import { closeQueueDatabase, openQueueDatabase, QUEUE_STORE } from './offline-queue-db';
import type { ConflictSnapshot } from './queue-conflict';

// jsdom's Blob does not survive the structured clone of the fake database; Node's does.
const photo = (text = 'jpeg') => new NodeBlob([text], { type: 'image/jpeg' }) as unknown as Blob;

let serial = 0;
function action(fields: Partial<QueueEntry> = {}): NewQueueEntry {
  serial += 1;
  return {
    id: `entry-${serial}`,
    organizationId: 'org-1',
    employeeId: 'emp-1',
    eventType: 'clock_in',
    deviceAt: '2026-03-16T01:05:00.000Z',
    latitude: -6.2,
    longitude: 106.8,
    accuracyM: 12,
    photo: photo(),
    photoChecksum: null,
    ...fields,
  };
}

/** Writes objects straight into the store, as an earlier run (or an older build) left them. */
async function store(...objects: unknown[]): Promise<void> {
  const db = await openQueueDatabase();
  for (const object of objects) await db.put(QUEUE_STORE, object);
}

async function stored(): Promise<QueueEntry[]> {
  const db = await openQueueDatabase();
  return (await db.getAll(QUEUE_STORE)) as QueueEntry[];
}

function entry(fields: Partial<QueueEntry> = {}): QueueEntry {
  return { ...action(), retryCount: 0, lastError: null, createdAt: '2026-03-16T01:05:01.000Z', status: 'pending', ...fields };
}

beforeEach(async () => {
  await closeQueueDatabase();
  globalThis.indexedDB = new IDBFactory();
  tokenStore.setToken('token-rina');
});

afterEach(() => {
  tokenStore.clearToken();
});

describe('enqueue', () => {
  it.each(['pending', 'syncing'] as const)('keeps an entry of the same action that is %s and drops the new data', async (status) => {
    const first = entry({ status, photoChecksum: 'a'.repeat(64) });
    await store(first);
    expect(await enqueue(action({ photoChecksum: 'b'.repeat(64) }))).toBe(first.id);
    expect(await stored()).toEqual([expect.objectContaining({ id: first.id, photoChecksum: 'a'.repeat(64), status })]);
  });

  it('replaces a failed entry of the same action and keeps its place in the order', async () => {
    const failed = entry({ status: 'failed', createdAt: '2026-03-10T00:00:00.000Z', lastError: 'Di luar area cabang' });
    const other = entry({ eventType: 'clock_out', createdAt: '2026-03-12T00:00:00.000Z' });
    await store(failed, other);
    const id = await enqueue(action({ id: 'fresh' }));
    expect(id).toBe('fresh');
    const after = await stored();
    expect(after.map((e) => e.id).sort()).toEqual(['fresh', other.id].sort());
    expect(after.find((e) => e.id === 'fresh')).toMatchObject({
      createdAt: '2026-03-10T00:00:00.000Z',
      status: 'pending',
      retryCount: 0,
      lastError: null,
    });
  });

  it('replaces a stored object that is no valid entry like a failed one', async () => {
    await store({ id: 'broken', organizationId: 'org-1', employeeId: 'emp-1', eventType: 'clock_in', deviceAt: 'kemarin', status: 'pending' });
    expect(await enqueue(action({ id: 'fresh' }))).toBe('fresh');
    expect((await stored()).map((e) => e.id)).toEqual(['fresh']);
  });

  it('takes the place of the entry it replaces in one step, even one still waiting', async () => {
    const earlierDay = entry({ id: 'yesterday', deviceAt: '2026-03-15T01:00:00.000Z', status: 'pending' });
    await store(earlierDay);
    expect(await enqueue(action({ id: 'today' }), { replaces: 'yesterday' })).toBe('today');
    expect((await stored()).map((e) => e.id)).toEqual(['today']);
  });

  it('keeps the entry it replaces when the new one cannot be stored', async () => {
    await store(entry({ id: 'yesterday', status: 'failed' }), entry({ id: 'waiting', eventType: 'clock_out' }));
    vi.spyOn(IDBObjectStore.prototype, 'put').mockImplementationOnce(() => {
      throw new DOMException('Foto tidak bisa disimpan', 'DataCloneError');
    });
    await expect(enqueue(action({ id: 'today' }), { replaces: 'waiting' })).rejects.toThrow('Foto tidak bisa disimpan');
    expect((await stored()).map((e) => e.id).sort()).toEqual(['waiting', 'yesterday']);
  });

  it.each([
    { label: 'ten in the scope', inScope: 10, otherScopes: 0, scope: ['org-1', 'emp-1'], full: true },
    { label: 'nine in the scope, many elsewhere', inScope: 9, otherScopes: 12, scope: ['org-1', 'emp-1'], full: false },
    { label: 'blank employee: the whole store counts', inScope: 0, otherScopes: 10, scope: ['org-1', '  '], full: true },
    { label: 'blank employee, nine stored', inScope: 0, otherScopes: 9, scope: ['org-1', ''], full: false },
  ])('limits a scope to ten entries: $label', async ({ inScope, otherScopes, scope, full }) => {
    // Own entries are clock-outs, so none stands for the new clock-in and only the count decides.
    await store(
      ...Array.from({ length: inScope }, (_, i) =>
        entry({ id: `own-${i}`, eventType: 'clock_out', employeeId: i % 2 ? ' emp-1 ' : 'emp-1' }),
      ),
      ...Array.from({ length: otherScopes }, (_, i) => entry({ id: `other-${i}`, employeeId: `emp-${i + 2}` })),
    );
    const attempt = enqueue(action({ organizationId: scope[0], employeeId: scope[1], eventType: 'clock_in' }));
    if (full) {
      await expect(attempt).rejects.toMatchObject({ code: 'full', message: 'Antrian luring penuh' });
      expect(await stored()).toHaveLength(inScope + otherScopes);
    } else {
      await attempt;
      expect(await stored()).toHaveLength(inScope + otherScopes + 1);
    }
  });

  it('fails without a database, and a failed open is tried again next time', async () => {
    const factory = globalThis.indexedDB;
    Reflect.deleteProperty(globalThis, 'indexedDB');
    await expect(enqueue(action())).rejects.toEqual(new OfflineQueueError('unavailable', 'IndexedDB tidak tersedia'));
    expect(await listQueue('org-1', 'emp-1')).toEqual([]);
    expect(await replayQueue('org-1', 'emp-1', fakeSender().sender)).toBe(0);

    globalThis.indexedDB = factory;
    vi.spyOn(factory, 'open').mockImplementationOnce(() => {
      throw new DOMException('Akses penyimpanan ditolak', 'SecurityError');
    });
    await expect(enqueue(action())).rejects.toThrow('Akses penyimpanan ditolak');
    const id = await enqueue(action());
    expect((await stored()).map((e) => e.id)).toEqual([id]);
  });
});

describe('list', () => {
  it('gives the scope in queue order, without photos, a broken object as failed, other scopes left out', async () => {
    await store(
      entry({ id: 'out-old', eventType: 'clock_out', createdAt: '2026-03-14T10:00:00.000Z' }),
      entry({ id: 'in-new', eventType: 'clock_in', createdAt: '2026-03-16T01:00:00.000Z' }),
      entry({ id: 'in-old', eventType: 'clock_in', createdAt: '2026-03-15T01:00:00.000Z' }),
      entry({ id: 'someone-else', employeeId: 'emp-9' }),
      entry({ id: 'other-org', organizationId: 'org-2' }),
      { id: 'broken', organizationId: 'org-1', employeeId: 'emp-1', eventType: 'clock_out', createdAt: '2026-03-16T02:00:00.000Z', status: 'pending' },
    );
    const views = await listQueue(' org-1 ', 'emp-1');
    expect(views.map((v) => v.id)).toEqual(['in-old', 'in-new', 'out-old', 'broken']);
    expect(views.every((v) => !('photo' in v))).toBe(true);
    expect(views.at(-1)).toMatchObject({ status: 'failed', lastError: 'Gagal mengirim' });
  });

  it.each([
    ['', 'emp-1'],
    ['org-1', ' '],
  ])('is empty for a blank scope (%j, %j)', async (organizationId, employeeId) => {
    await store(entry({ organizationId, employeeId }));
    expect(await listQueue(organizationId, employeeId)).toEqual([]);
  });
});

describe('discard and refresh for retry', () => {
  it('discards an entry, and nothing when it is gone', async () => {
    await store(entry({ id: 'a' }), entry({ id: 'b' }));
    await discard('a');
    await discard('a');
    expect((await stored()).map((e) => e.id)).toEqual(['b']);
  });

  it('refreshes an entry to wait again with the new reading, photo and time', async () => {
    await store(entry({ id: 'a', status: 'failed', retryCount: 8, lastError: 'Jaringan gagal', createdAt: '2026-03-16T01:00:00.000Z' }));
    const newPhoto = photo('baru');
    await refreshForRetry('a', { latitude: -6.3, longitude: 106.9, accuracyM: 5, photo: newPhoto, photoChecksum: 'c'.repeat(64), deviceAt: '2026-03-16T03:00:00.000Z' });
    await refreshForRetry('gone', { latitude: 0, longitude: 0, accuracyM: 1, photo: null, photoChecksum: null, deviceAt: '2026-03-16T03:00:00.000Z' });
    const [after, ...rest] = await stored();
    expect(rest).toEqual([]);
    expect(after).toMatchObject({
      id: 'a',
      status: 'pending',
      retryCount: 0,
      lastError: null,
      latitude: -6.3,
      deviceAt: '2026-03-16T03:00:00.000Z',
      createdAt: '2026-03-16T01:00:00.000Z',
    });
    expect(after!.photo!.size).toBe(4);
  });
});

type Outcome = 'ok' | Error | (() => Promise<unknown>);

function fakeSender(outcomes: Record<string, Outcome | Outcome[]> = {}, snapshot: ConflictSnapshot | Error = { record: null }) {
  const sent: Array<{ eventType: string } & QueuedClockAction> = [];
  const sender: QueueSender = {
    async send(eventType, form) {
      sent.push({ eventType, ...form });
      const planned = outcomes[form.idempotencyKey] ?? 'ok';
      const outcome = Array.isArray(planned) ? planned.shift() ?? 'ok' : planned;
      if (outcome === 'ok') return { record: {} };
      if (outcome instanceof Error) throw outcome;
      return outcome();
    },
    async today() {
      if (snapshot instanceof Error) throw snapshot;
      return snapshot;
    },
  };
  return { sender, sent };
}

const todayClockedIn: ConflictSnapshot = {
  record: { employeeId: 'emp-1', localDate: '2026-03-16', status: 'present', clockInAt: '2026-03-16T00:50:00.000Z', clockOutAt: null },
  branch: { timezone: 'Asia/Jakarta' },
};

describe('replay', () => {
  it.each([
    { label: 'accepted', fields: {}, outcome: 'ok' as Outcome, snapshot: undefined, after: null },
    {
      label: '409 for a clock-in the service holds for its day',
      fields: {},
      outcome: new ApiError('CONFLICT', 'Absen ini sudah tercatat.', 409),
      snapshot: todayClockedIn,
      after: null,
    },
    {
      label: '409 for an earlier-day clock-in while today is clocked in',
      fields: { deviceAt: '2026-03-15T01:00:00.000Z' },
      outcome: new ApiError('CONFLICT', 'Sudah absen masuk hari ini.', 409),
      snapshot: todayClockedIn,
      after: { status: 'failed', lastError: 'Sudah absen masuk hari ini.', retryCount: 0 },
    },
    {
      label: '409 the snapshot cannot explain',
      fields: {},
      outcome: new ApiError('CONFLICT', 'Sudah absen masuk hari ini.', 409),
      snapshot: new ApiError('INTERNAL', '500', 500),
      after: { status: 'failed', lastError: 'Sudah absen masuk hari ini.' },
    },
    {
      label: '409 for a clock-out the service holds',
      fields: { eventType: 'clock_out' as const, deviceAt: '2026-03-16T10:00:00.000Z' },
      outcome: new ApiError('CONFLICT', 'Absen ini sudah tercatat.', 409),
      snapshot: { ...todayClockedIn, record: { ...todayClockedIn.record!, clockOutAt: '2026-03-16T10:00:05.000Z' } },
      after: null,
    },
    {
      label: '422',
      fields: {},
      outcome: new ApiError('VALIDATION', 'Sudah cuti hari ini.', 422),
      snapshot: undefined,
      after: { status: 'failed', lastError: 'Sudah cuti hari ini.' },
    },
    {
      label: 'the 7th network failure',
      fields: { retryCount: 6 },
      outcome: new TypeError('Failed to fetch'),
      snapshot: undefined,
      after: { status: 'pending', retryCount: 7, lastError: 'Failed to fetch' },
    },
    {
      label: 'the 8th network failure',
      fields: { retryCount: 7 },
      outcome: new ApiError('INTERNAL', '', 503),
      snapshot: undefined,
      after: { status: 'failed', retryCount: 8, lastError: 'Jaringan gagal' },
    },
    {
      label: 'another error',
      fields: {},
      outcome: new RangeError(''),
      snapshot: undefined,
      after: { status: 'failed', retryCount: 0, lastError: 'Gagal mengirim' },
    },
    {
      label: 'a 401',
      fields: { retryCount: 3, lastError: 'Failed to fetch' },
      outcome: new ApiError('UNAUTHORIZED', 'Sesi berakhir', 401),
      snapshot: undefined,
      after: { status: 'pending', retryCount: 3, lastError: 'Failed to fetch' },
    },
  ])('one entry: $label', async ({ fields, outcome, snapshot, after }) => {
    const queued = entry({ id: 'key-1', ...fields });
    await store(queued);
    const { sender, sent } = fakeSender({ 'key-1': outcome }, snapshot);
    expect(await replayQueue('org-1', 'emp-1', sender)).toBe(1);
    expect(sent).toEqual([
      expect.objectContaining({ eventType: queued.eventType, idempotencyKey: 'key-1', offline: true, deviceAt: queued.deviceAt }),
    ]);
    const left = await stored();
    if (after === null) expect(left).toEqual([]);
    else expect(left).toEqual([expect.objectContaining(after)]);
  });

  it.each([
    { label: 'sends a syncing entry again under the same key', status: 'syncing' as const, sent: true },
    { label: 'leaves a failed entry alone', status: 'failed' as const, sent: false },
  ])('$label', async ({ status, sent: expected }) => {
    await store(entry({ id: 'key-1', status }));
    const { sender, sent } = fakeSender();
    expect(await replayQueue('org-1', 'emp-1', sender)).toBe(expected ? 1 : 0);
    expect(sent.map((s) => s.idempotencyKey)).toEqual(expected ? ['key-1'] : []);
  });

  it('never sends a broken entry or another scope', async () => {
    await store(
      { id: 'broken', organizationId: 'org-1', employeeId: 'emp-1', eventType: 'clock_in', status: 'pending' },
      entry({ id: 'other', employeeId: 'emp-2' }),
    );
    const { sender, sent } = fakeSender();
    expect(await replayQueue('org-1', 'emp-1', sender)).toBe(0);
    expect(sent).toEqual([]);
    expect(await stored()).toHaveLength(2);
  });

  it('sends the clock-in first, with the photo, checksum and device time', async () => {
    const selfie = photo('selfie');
    await store(
      entry({ id: 'out', eventType: 'clock_out', createdAt: '2026-03-16T01:00:00.000Z', deviceAt: '2026-03-16T10:00:00.000Z', photo: null }),
      entry({ id: 'in', eventType: 'clock_in', createdAt: '2026-03-16T02:00:00.000Z', photo: selfie, photoChecksum: 'd'.repeat(64) }),
    );
    const { sender, sent } = fakeSender();
    expect(await replayQueue('org-1', 'emp-1', sender)).toBe(2);
    expect(sent.map((s) => [s.eventType, s.idempotencyKey, s.photoChecksum, s.selfie?.size ?? null])).toEqual([
      ['clock_in', 'in', 'd'.repeat(64), 6],
      ['clock_out', 'out', null, null],
    ]);
    expect(await stored()).toEqual([]);
  });

  it.each([
    { label: 'a network failure of the clock-in defers the clock-out', inOutcome: new TypeError('Failed to fetch'), sentOut: false },
    { label: 'a refused clock-in still lets the clock-out go', inOutcome: new ApiError('VALIDATION', 'Di luar area cabang', 422), sentOut: true },
    { label: 'a clock-in giving up for good lets the clock-out go', inOutcome: new TypeError('Load failed'), sentOut: true, retryCount: 7 },
  ])('$label', async ({ inOutcome, sentOut, retryCount = 0 }) => {
    await store(entry({ id: 'in', retryCount }), entry({ id: 'out', eventType: 'clock_out', deviceAt: '2026-03-16T10:00:00.000Z' }));
    const { sender, sent } = fakeSender({ in: inOutcome });
    expect(await replayQueue('org-1', 'emp-1', sender)).toBe(sentOut ? 2 : 1);
    expect(sent.map((s) => s.idempotencyKey)).toEqual(sentOut ? ['in', 'out'] : ['in']);
    if (!sentOut) expect((await stored()).find((e) => e.id === 'out')).toMatchObject({ status: 'pending', retryCount: 0 });
  });

  it('stops at a 401 and sends the entry in the next session of the same person', async () => {
    await store(entry({ id: 'in' }), entry({ id: 'out', eventType: 'clock_out', deviceAt: '2026-03-16T10:00:00.000Z' }));
    const first = fakeSender({ in: new ApiError('UNAUTHORIZED', 'Sesi berakhir', 401) });
    expect(await replayQueue('org-1', 'emp-1', first.sender)).toBe(1);
    expect(first.sent.map((s) => s.idempotencyKey)).toEqual(['in']);
    expect((await stored()).map((e) => e.status)).toEqual(['pending', 'pending']);

    resetSession();
    tokenStore.setToken('token-rina-2');
    const second = fakeSender();
    expect(await replayQueue('org-1', 'emp-1', second.sender)).toBe(2);
    expect(second.sent.map((s) => s.idempotencyKey)).toEqual(['in', 'out']);
  });

  it('stops when the session moves during a send, sending nothing more', async () => {
    await store(entry({ id: 'in' }), entry({ id: 'out', eventType: 'clock_out', deviceAt: '2026-03-16T10:00:00.000Z' }));
    const { sender, sent } = fakeSender({
      in: async () => {
        resetSession();
        tokenStore.setToken('token-budi');
      },
    });
    expect(await replayQueue('org-1', 'emp-1', sender)).toBe(1);
    expect(sent.map((s) => s.idempotencyKey)).toEqual(['in']);
    expect(await stored()).toEqual([expect.objectContaining({ id: 'out', status: 'pending' })]);
  });

  it('leaves an entry syncing when the session moves right after it was marked, for the next replay to send', async () => {
    await store(entry({ id: 'in' }));
    const put = IDBObjectStore.prototype.put;
    vi.spyOn(IDBObjectStore.prototype, 'put').mockImplementation(function (this: IDBObjectStore, value: unknown, key?: IDBValidKey) {
      if ((value as QueueEntry).status === 'syncing') resetSession();
      return put.call(this, value, key);
    });
    const { sender, sent } = fakeSender();
    expect(await replayQueue('org-1', 'emp-1', sender)).toBe(0);
    expect(sent).toEqual([]);
    expect(await stored()).toEqual([expect.objectContaining({ id: 'in', status: 'syncing' })]);
  });

  it('does nothing without a session token', async () => {
    await store(entry({ id: 'in' }));
    tokenStore.clearToken();
    const { sender, sent } = fakeSender();
    expect(await replayQueue('org-1', 'emp-1', sender)).toBe(0);
    expect(sent).toEqual([]);
  });

  it('runs overlapping replays one after the other, sending each entry once', async () => {
    await store(entry({ id: 'in' }), entry({ id: 'out', eventType: 'clock_out', deviceAt: '2026-03-16T10:00:00.000Z' }));
    let release!: () => void;
    const slow = () => new Promise<void>((resolve) => (release = resolve));
    const { sender, sent } = fakeSender({ in: slow });
    const first = replayQueue('org-1', 'emp-1', sender);
    const second = replayQueue('org-1', 'emp-1', sender);
    await vi.waitFor(() => expect(sent).toHaveLength(1));
    release();
    expect(await Promise.all([first, second])).toEqual([2, 0]);
    expect(sent.map((s) => s.idempotencyKey)).toEqual(['in', 'out']);
  });

  it('keeps the chain going after a replay that failed', async () => {
    const { sender } = fakeSender();
    await store(entry({ id: 'in' }));
    vi.spyOn(IDBObjectStore.prototype, 'put').mockImplementationOnce(() => {
      throw new DOMException('Kuota penuh', 'QuotaExceededError');
    });
    await expect(replayQueue('org-1', 'emp-1', sender)).rejects.toThrow('Kuota penuh');
    expect(await replayQueue('org-1', 'emp-1', sender)).toBe(1);
  });
});

describe('session, clock-out rule and photo checksum', () => {
  it('raises SessionMovedError after a reset or without a token', () => {
    const noted = sessionGeneration();
    expect(() => assertSession(noted)).not.toThrow();
    tokenStore.clearToken();
    expect(() => assertSession(noted)).toThrow(SessionMovedError);
    tokenStore.setToken('token-rina');
    resetSession();
    expect(() => assertSession(noted)).toThrow('Sesi berpindah');
  });

  it.each([
    { action: 'clock_out' as const, types: ['clock_in'], queue: true },
    { action: 'clock_out' as const, types: ['clock_out'], queue: false },
    { action: 'clock_out' as const, types: [], queue: false },
    { action: 'clock_in' as const, types: ['clock_in'], queue: false },
  ])('a $action with queued $types must be queued: $queue', ({ action: kind, types, queue }) => {
    const views = types.map((eventType) => {
      const { photo: _photo, ...view } = entry({ eventType: eventType as QueueEntry['eventType'] });
      return view;
    });
    expect(mustQueueClockOut(kind, views)).toBe(queue);
  });

  it('is the lowercase hexadecimal SHA-256 of the bytes', async () => {
    const abc = 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad';
    expect(await photoChecksum(new TextEncoder().encode('abc'))).toBe(abc);
    expect(await photoChecksum(photo('abc'))).toBe(abc);
  });
});
