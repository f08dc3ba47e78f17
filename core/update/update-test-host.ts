// A stand-in for the desktop host's bridge in interface tests: answers
// commands from a table and hands channel events to the page in order.
import { vi } from 'vitest';
import type { HostBridge } from '../bridge';

type Answer = (args: Record<string, unknown>) => unknown;

export function installStandInHost(answers: Record<string, Answer>) {
  const calls: { cmd: string; args: Record<string, unknown> }[] = [];
  const host: HostBridge = {
    post: vi.fn(async (message: string) => {
      const { cmd, args } = JSON.parse(message) as { cmd: string; args: Record<string, unknown> };
      calls.push({ cmd, args });
      const answer = answers[cmd];
      if (!answer) throw new Error(`Perintah tidak diizinkan: ${cmd}`);
      return JSON.stringify((await answer(args)) ?? null);
    }),
  };
  window.__WIRASTA_HOST__ = host;
  const seqs = new Map<number, number>();
  /** Sends an event on the channel passed as `onEvent` of the last call of `cmd`. */
  const send = (cmd: string, event: unknown) => {
    const call = calls.filter((c) => c.cmd === cmd).at(-1);
    const channel = (call?.args.onEvent as { __channel: number } | undefined)?.__channel;
    if (channel === undefined) throw new Error(`no channel for ${cmd}`);
    const seq = seqs.get(channel) ?? 0;
    seqs.set(channel, seq + 1);
    host.deliver?.(channel, seq, event);
  };
  const count = (cmd: string) => calls.filter((c) => c.cmd === cmd).length;
  return { host, calls, send, count };
}

/** A promise the test settles by hand. */
export function deferred<T = unknown>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

export const offered = { rid: 1, version: '0.3.0', currentVersion: '0.2.9', date: null, body: null, rawJson: {} };
