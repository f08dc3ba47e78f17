// The interface's side of the native host's command bridge.
//
// Inside the desktop host a script that runs before any page script defines
// `window.__WIRASTA_HOST__`; its `post` hands one JSON message to the host and
// returns a promise that settles with the host's answer (the result as JSON
// text) or rejects with the host's error text. Progress of long commands comes
// back page-ward through `deliver(channel, seq, data)`, which this module
// installs; events carry a sequence number so a channel always hands them on
// in the order the host sent them.
//
// Outside the host (a plain browser, the test runner) there is no such
// object: `isNativeHost()` is false and every command rejects.

export interface HostBridge {
  post(message: string): Promise<unknown>;
  deliver?: (channel: number, seq: number, data: unknown) => void;
}

declare global {
  interface Window {
    __WIRASTA_HOST__?: HostBridge;
  }
}

export class BridgeError extends Error {
  override name = 'BridgeError';
}

function host(): HostBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__WIRASTA_HOST__;
}

export function isNativeHost(): boolean {
  return host() !== undefined;
}

const channels = new Map<number, { receive(seq: number, data: unknown): void }>();
let nextChannelId = 1;
let nextRequestId = 1;

function deliver(channel: number, seq: number, data: unknown): void {
  channels.get(channel)?.receive(seq, data);
}

/**
 * A callback object passed as a command argument; the host sends the
 * command's progress events to it, and they reach `onmessage` in order even
 * if the host's messages overtake each other.
 */
export class Channel<T> {
  readonly id = nextChannelId++;
  onmessage: (event: T) => void;
  private expected = 0;
  private readonly early = new Map<number, T>();

  constructor(onmessage: (event: T) => void = () => {}) {
    this.onmessage = onmessage;
    channels.set(this.id, { receive: (seq, data) => this.receive(seq, data as T) });
  }

  receive(seq: number, event: T): void {
    if (!Number.isInteger(seq) || seq < this.expected) return;
    this.early.set(seq, event);
    while (this.early.has(this.expected)) {
      const next = this.early.get(this.expected) as T;
      this.early.delete(this.expected);
      this.expected += 1;
      this.onmessage(next);
    }
  }

  /** Stops delivery; later events for this channel are dropped. */
  close(): void {
    channels.delete(this.id);
    this.early.clear();
  }

  toJSON(): { __channel: number } {
    return { __channel: this.id };
  }
}

function errorText(reason: unknown): string {
  if (reason instanceof Error) return reason.message;
  if (typeof reason === 'string') return reason;
  return String(reason);
}

/**
 * Calls a native command (`plugin:<service>|<command>`) with one argument
 * object. Resolves with the command's JSON result; rejects with a
 * `BridgeError` when the host refuses or fails the command, or when there is
 * no host at all.
 */
export async function invoke<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  const bridge = host();
  if (!bridge) throw new BridgeError(`Perintah ${command} hanya tersedia di aplikasi desktop`);
  if (bridge.deliver !== deliver) bridge.deliver = deliver;
  const message = JSON.stringify({ id: nextRequestId++, cmd: command, args });
  let reply: unknown;
  try {
    reply = await bridge.post(message);
  } catch (reason) {
    throw new BridgeError(errorText(reason));
  }
  if (typeof reply !== 'string') return reply as T;
  try {
    return JSON.parse(reply) as T;
  } catch {
    throw new BridgeError(`Jawaban tidak terbaca dari ${command}`);
  }
}
