import { afterEach, describe, expect, it } from 'vitest';
import { BridgeError, Channel, invoke, isNativeHost, type HostBridge } from './bridge';

interface Sent {
  id: unknown;
  cmd: unknown;
  args: Record<string, unknown>;
}

// Stands in for the object the desktop host's start-up script defines: it
// records each message and answers through `answer`.
function installHost(answer: (sent: Sent, hostSide: HostBridge) => Promise<unknown>): { sent: Sent[]; bridge: HostBridge } {
  const sent: Sent[] = [];
  const bridge: HostBridge = {
    post(message: string) {
      const parsed = JSON.parse(message) as Sent;
      sent.push(parsed);
      return answer(parsed, bridge);
    },
  };
  window.__WIRASTA_HOST__ = bridge;
  return { sent, bridge };
}

afterEach(() => {
  delete window.__WIRASTA_HOST__;
});

describe('bridge outside the host', () => {
  it('reports no host and rejects every command', async () => {
    expect(isNativeHost()).toBe(false);
    await expect(invoke('plugin:updater|check')).rejects.toBeInstanceOf(BridgeError);
  });
});

describe('bridge inside the host', () => {
  it('sends the command with one argument object and a fresh id per call', async () => {
    const { sent } = installHost(async () => 'null');
    expect(isNativeHost()).toBe(true);
    await invoke('plugin:updater|check');
    await invoke('plugin:updater|download_and_install', { rid: 7 });
    expect(sent.map((m) => m.cmd)).toEqual(['plugin:updater|check', 'plugin:updater|download_and_install']);
    expect(sent[0]?.args).toEqual({});
    expect(sent[1]?.args).toEqual({ rid: 7 });
    expect(typeof sent[0]?.id).toBe('number');
    expect(sent[0]?.id).not.toEqual(sent[1]?.id);
  });

  it.each([
    ['a JSON object', '{"rid":3,"version":"0.3.0"}', { rid: 3, version: '0.3.0' }],
    ['JSON null', 'null', null],
    ['a non-text value as it is', 42, 42],
  ])('resolves with %s', async (_name, reply, expected) => {
    installHost(async () => reply);
    await expect(invoke('plugin:updater|check')).resolves.toEqual(expected);
  });

  it.each([
    ['an Error', new Error('Perintah ditolak: plugin:geolocation|get_current_position')],
    ['a text', 'Perintah ditolak: plugin:geolocation|get_current_position'],
  ])('rejects with the host error text when the host throws %s', async (_name, failure) => {
    installHost(() => Promise.reject(failure));
    const call = invoke('plugin:geolocation|get_current_position', { options: {} });
    await expect(call).rejects.toBeInstanceOf(BridgeError);
    await expect(call).rejects.toThrow('Perintah ditolak: plugin:geolocation|get_current_position');
  });

  it('rejects a reply that is not JSON instead of resolving with garbage', async () => {
    installHost(async () => '{not json');
    await expect(invoke('plugin:updater|check')).rejects.toBeInstanceOf(BridgeError);
  });

  it('keeps calls in flight apart', async () => {
    const pending = new Map<unknown, (value: string) => void>();
    const { sent } = installHost((m) => new Promise((resolve) => pending.set(m.id, resolve)));
    const first = invoke<number>('plugin:a|one');
    const second = invoke<number>('plugin:a|two');
    await Promise.resolve();
    pending.get(sent[1]?.id)?.('2');
    pending.get(sent[0]?.id)?.('1');
    await expect(Promise.all([first, second])).resolves.toEqual([1, 2]);
  });
});

describe('event channels', () => {
  it('passes the channel as a reference and hands events on in send order even when they overtake each other', async () => {
    const received: unknown[] = [];
    const channel = new Channel<{ event: string }>((e) => received.push(e.event));
    const { sent } = installHost(async (m, hostSide) => {
      const ref = m.args.onEvent as { __channel: number };
      // The host's deliveries arrive out of order, once twice.
      hostSide.deliver?.(ref.__channel, 1, { event: 'Progress' });
      hostSide.deliver?.(ref.__channel, 0, { event: 'Started' });
      hostSide.deliver?.(ref.__channel, 0, { event: 'Started' });
      hostSide.deliver?.(ref.__channel, 3, { event: 'Finished' });
      hostSide.deliver?.(ref.__channel, 2, { event: 'Progress' });
      return 'null';
    });
    await invoke('plugin:updater|download_and_install', { rid: 1, onEvent: channel });
    expect(sent[0]?.args.onEvent).toEqual({ __channel: channel.id });
    expect(received).toEqual(['Started', 'Progress', 'Progress', 'Finished']);
  });

  it('drops events for a closed or unknown channel', async () => {
    const received: unknown[] = [];
    const channel = new Channel<number>((e) => received.push(e));
    const { bridge } = installHost(async () => 'null');
    await invoke('plugin:a|b', { onEvent: channel });
    channel.close();
    bridge.deliver?.(channel.id, 0, 1);
    bridge.deliver?.(9999, 0, 1);
    expect(received).toEqual([]);
  });
});
