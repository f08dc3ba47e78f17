// The one update state of the interface, shared by the dialog and the
// "more" page: what the host offered, and where a download stands. It lives
// for one run; nothing about updates is stored.
import { Channel, invoke, isNativeHost } from '../bridge';

export type UpdatePhase = 'idle' | 'checking' | 'available' | 'downloading' | 'failed';

export interface UpdateView {
  phase: UpdatePhase;
  /** The offered version, in every phase but `idle` and `checking`. */
  version?: string;
  /** While downloading: 0–100, or null while the share is unknown. */
  percent?: number | null;
}

/** What `plugin:updater|check` answers when there is a newer version. */
export interface UpdateDescriptor {
  rid: number;
  version: string;
  currentVersion?: string;
  date?: string | null;
  body?: string | null;
  rawJson?: unknown;
}

export type CheckResult = 'none' | 'busy' | 'available' | 'error';

type DownloadEvent =
  | { event: 'Started'; data?: { contentLength?: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished'; data?: unknown };

/** The downloaded share in whole percent, or null while it cannot be known. */
export function downloadPercent(received: number, total: number | null): number | null {
  if (total === null || !(total > 0)) return null;
  return Math.min(100, Math.max(0, Math.floor((received * 100) / total)));
}

function isDescriptor(value: unknown): value is UpdateDescriptor {
  if (typeof value !== 'object' || value === null) return false;
  const { rid, version } = value as Record<string, unknown>;
  return typeof rid === 'number' && typeof version === 'string' && version !== '';
}

export interface UpdateStore {
  subscribe(listener: () => void): () => void;
  getView(): UpdateView;
  check(): Promise<CheckResult>;
  dismiss(): void;
  install(): Promise<void>;
}

export function createUpdateStore(): UpdateStore {
  let view: UpdateView = { phase: 'idle' };
  let held: UpdateDescriptor | null = null;
  const listeners = new Set<() => void>();

  const publish = (next: UpdateView) => {
    view = next;
    for (const listener of listeners) listener();
  };

  async function check(): Promise<CheckResult> {
    if (!isNativeHost()) return 'none';
    if (view.phase === 'checking' || view.phase === 'downloading') return 'busy';
    if (view.phase === 'available' && held) return 'available';
    publish({ phase: 'checking' });
    try {
      const answer = await invoke<unknown>('plugin:updater|check');
      if (answer === null || answer === undefined) {
        publish({ phase: 'idle' });
        return 'none';
      }
      if (!isDescriptor(answer)) throw new Error('unreadable update descriptor');
      held = answer;
      publish({ phase: 'available', version: answer.version });
      return 'available';
    } catch {
      publish({ phase: 'idle' });
      return 'error';
    }
  }

  function dismiss(): void {
    if (view.phase === 'available' || view.phase === 'failed') publish({ phase: 'idle' });
  }

  async function install(): Promise<void> {
    const update = held;
    if (!update || view.phase === 'downloading') return;
    const { version } = update;
    publish({ phase: 'downloading', version, percent: null });
    let total: number | null = null;
    let received = 0;
    const channel = new Channel<DownloadEvent>((message) => {
      if (message.event === 'Started') {
        total = typeof message.data?.contentLength === 'number' ? message.data.contentLength : null;
      } else if (message.event === 'Progress') {
        received += message.data.chunkLength;
        const percent = downloadPercent(received, total);
        if (view.phase === 'downloading' && percent !== view.percent) publish({ ...view, percent });
      }
    });
    try {
      await invoke('plugin:updater|download_and_install', { rid: update.rid, onEvent: channel });
      channel.close();
      // The host replaced its program but does not end itself: start the new one.
      await invoke('plugin:process|restart');
    } catch {
      channel.close();
      publish({ phase: 'failed', version });
    }
  }

  return {
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    getView: () => view,
    check,
    dismiss,
    install,
  };
}
