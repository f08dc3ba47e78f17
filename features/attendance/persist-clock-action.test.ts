import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { Blob as NodeBlob } from 'node:buffer';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ApiError } from '../../core/http';
import { resetSession } from '../../core/session-reset';
import { tokenStore } from '../../core/token-store';
import type { AttendanceRecord, ClockAction } from './api';
import { SessionMovedError, type QueueEntry, type QueueSender } from './offline-queue';
import { closeQueueDatabase, openQueueDatabase, QUEUE_STORE } from './offline-queue-db';
import { persistClockAction, type PersistRequest } from './persist-clock-action';
import type { ClockEventType } from './queue-entry';

// jsdom's Blob does not survive the structured clone of the fake database; Node's does.
const photo = (text = 'jpeg') => new NodeBlob([text], { type: 'image/jpeg' }) as unknown as Blob;
const record = { id: 'rec-1' } as AttendanceRecord;
// 08:10 in Jakarta on 16 March.
const now = () => new Date('2026-03-16T01:10:00.000Z');

function entry(fields: Partial<QueueEntry> = {}): QueueEntry {
  return {
    id: 'old',
    organizationId: 'org-1',
    employeeId: 'emp-1',
    eventType: 'clock_in',
    deviceAt: '2026-03-16T00:30:00.000Z',
    latitude: -6.2,
    longitude: 106.8,
    accuracyM: 30,
    photo: photo('old'),
    photoChecksum: null,
    retryCount: 3,
    lastError: 'Di luar area cabang',
    createdAt: '2026-03-16T00:30:01.000Z',
    status: 'failed',
    ...fields,
  };
}

async function store(...objects: QueueEntry[]): Promise<void> {
  const db = await openQueueDatabase();
  for (const object of objects) await db.put(QUEUE_STORE, object);
}

async function stored(): Promise<QueueEntry[]> {
  const db = await openQueueDatabase();
  return (await db.getAll(QUEUE_STORE)) as QueueEntry[];
}

type Answer = 'ok' | Error | (() => unknown);

/** A service whose answers are planned per call, in order; every form sent is kept. */
function fakeService(...answers: Answer[]) {
  const sent: Array<{ eventType: ClockEventType } & ClockAction> = [];
  const send = async (eventType: ClockEventType, action: ClockAction) => {
    sent.push({ eventType, ...action });
    const answer = answers.shift() ?? 'ok';
    if (answer instanceof Error) throw answer;
    if (typeof answer === 'function') answer();
    return record;
  };
  const sender: QueueSender = { send, today: async () => ({ record: null }) };
  return { sent, services: { send, sender, now } };
}

function request(fields: Partial<PersistRequest> = {}): PersistRequest {
  return {
    action: 'clock_in',
    reading: { latitude: -6.21, longitude: 106.9, accuracyM: 8 },
    photo: photo('new'),
    retryTarget: null,
    organizationId: 'org-1',
    employeeId: 'emp-1',
    today: '2026-03-16',
    zone: 'Asia/Jakarta',
    ...fields,
  };
}

const serverFault = () => new ApiError('INTERNAL', 'Server error', 500);
const refusal = () => new ApiError('CLOCK_REFUSED', 'Di luar area cabang', 422);

beforeEach(async () => {
  await closeQueueDatabase();
  globalThis.indexedDB = new IDBFactory();
  tokenStore.setToken('token-rina');
});

afterEach(() => {
  tokenStore.clearToken();
});

describe('persisting a new action', () => {
  it('sends it with a fresh key, the device time and the photo checksum', async () => {
    const { sent, services } = fakeService();
    expect(await persistClockAction(request(), services)).toEqual({ kind: 'accepted', record });
    expect(sent).toEqual([
      expect.objectContaining({
        eventType: 'clock_in',
        deviceAt: '2026-03-16T01:10:00.000Z',
        idempotencyKey: expect.stringMatching(/^[0-9a-f-]{36}$/),
        photoChecksum: expect.stringMatching(/^[0-9a-f]{64}$/),
      }),
    ]);
    expect(sent[0]!.offline).toBeUndefined();
    expect(await stored()).toEqual([]);
  });

  it.each([
    { label: 'a server fault', failure: serverFault() },
    { label: 'no answer at all', failure: new TypeError('Failed to fetch') },
  ])('queues the action after $label under the key it was sent with', async ({ failure }) => {
    const { sent, services } = fakeService(failure);
    const outcome = await persistClockAction(request(), services);
    const [queued] = await stored();
    expect(outcome).toEqual({ kind: 'queued', id: sent[0]!.idempotencyKey });
    expect(queued).toMatchObject({
      id: sent[0]!.idempotencyKey,
      organizationId: 'org-1',
      employeeId: 'emp-1',
      eventType: 'clock_in',
      deviceAt: '2026-03-16T01:10:00.000Z',
      status: 'pending',
      retryCount: 0,
      photoChecksum: sent[0]!.photoChecksum,
    });
    expect(queued!.photo!.size).toBe(3);
  });

  it.each([
    { label: 'a refusal (4xx)', failure: refusal(), fields: {} },
    { label: 'a server fault without an employee', failure: serverFault(), fields: { employeeId: ' ' } },
  ])('stores nothing after $label and passes the error on', async ({ failure, fields }) => {
    const { services } = fakeService(failure);
    await expect(persistClockAction(request(fields), services)).rejects.toBe(failure);
    expect(await stored()).toEqual([]);
  });

  it('neither sends nor queues once the session moved', async () => {
    const { sent, services } = fakeService(() => resetSession(), serverFault());
    // The move happens during the replay ahead of a clock-out.
    await store(entry({ id: 'in', status: 'pending' }));
    await expect(persistClockAction(request({ action: 'clock_out' }), services)).rejects.toBeInstanceOf(SessionMovedError);
    expect(sent.map((form) => form.idempotencyKey)).toEqual(['in']);
    expect((await stored()).map((e) => e.id)).toEqual([]);
  });
});

describe('a clock-out behind a queued clock-in', () => {
  it('replays the clock-in first, then sends the clock-out', async () => {
    await store(entry({ id: 'in', status: 'pending' }));
    const syncing: boolean[] = [];
    const { sent, services } = fakeService();
    const outcome = await persistClockAction(request({ action: 'clock_out' }), {
      ...services,
      onSyncing: (value) => syncing.push(value),
    });
    expect(outcome.kind).toBe('accepted');
    expect(sent.map((form) => [form.eventType, form.offline ?? false])).toEqual([
      ['clock_in', true],
      ['clock_out', false],
    ]);
    expect(syncing).toEqual([true, false]);
    expect(await stored()).toEqual([]);
  });

  it.each([
    { label: 'still waiting', status: 'pending' as const, replayAnswer: serverFault() },
    { label: 'failed', status: 'failed' as const, replayAnswer: 'ok' as const },
  ])('queues the clock-out without sending it while the clock-in is $label', async ({ status, replayAnswer }) => {
    await store(entry({ id: 'in', status }));
    const { sent, services } = fakeService(replayAnswer);
    const outcome = await persistClockAction(request({ action: 'clock_out' }), services);
    expect(outcome.kind).toBe('queued');
    expect(sent.every((form) => form.eventType === 'clock_in')).toBe(true);
    expect((await stored()).map((e) => e.eventType).sort()).toEqual(['clock_in', 'clock_out']);
  });
});

describe('retrying a queued entry', () => {
  it('sends an entry of today under its own key and deletes it once accepted', async () => {
    await store(entry());
    const { sent, services } = fakeService();
    await persistClockAction(request({ retryTarget: entry() }), services);
    expect(sent[0]!.idempotencyKey).toBe('old');
    expect(sent[0]!.latitude).toBe(-6.21);
    expect(await stored()).toEqual([]);
  });

  it('refreshes an entry of today in place when the network fails again', async () => {
    await store(entry());
    const { services } = fakeService(serverFault());
    expect(await persistClockAction(request({ retryTarget: entry() }), services)).toEqual({ kind: 'queued', id: 'old' });
    expect(await stored()).toEqual([
      expect.objectContaining({ id: 'old', status: 'pending', retryCount: 0, lastError: null, latitude: -6.21, deviceAt: '2026-03-16T01:10:00.000Z' }),
    ]);
  });

  // Yesterday, 08:00 in Jakarta: an earlier day's action gets a new key.
  const yesterday = entry({ id: 'yesterday', deviceAt: '2026-03-15T01:00:00.000Z', createdAt: '2026-03-15T01:00:01.000Z' });

  const movedThenOffline = () => {
    resetSession();
    throw new TypeError('Failed to fetch');
  };

  it.each([
    { label: 'a refusal', answer: refusal() as Answer, thrown: ApiError },
    // The session moves while the new action is on its way and the network then fails: nothing is queued.
    { label: 'a session move', answer: movedThenOffline as Answer, thrown: SessionMovedError },
  ])('keeps an earlier day entry as it was after $label', async ({ answer, thrown }) => {
    await store(yesterday);
    const { sent, services } = fakeService(answer);
    await expect(persistClockAction(request({ retryTarget: yesterday }), services)).rejects.toBeInstanceOf(thrown);
    expect(sent[0]!.idempotencyKey).not.toBe('yesterday');
    expect(await stored()).toEqual([expect.objectContaining({ id: 'yesterday', status: 'failed', lastError: 'Di luar area cabang' })]);
  });

  it('replaces an earlier day entry by the new action when that is queued', async () => {
    await store(yesterday);
    const { sent, services } = fakeService(serverFault());
    const outcome = await persistClockAction(request({ retryTarget: yesterday }), services);
    const key = sent[0]!.idempotencyKey;
    expect(outcome).toEqual({ kind: 'queued', id: key });
    expect(await stored()).toEqual([
      expect.objectContaining({ id: key, deviceAt: '2026-03-16T01:10:00.000Z', status: 'pending' }),
    ]);
  });

  it('deletes an earlier day entry once the new action is accepted', async () => {
    await store(yesterday);
    const { services } = fakeService();
    await persistClockAction(request({ retryTarget: yesterday }), services);
    expect(await stored()).toEqual([]);
  });
});
