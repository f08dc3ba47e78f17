// The device's own notifications (a phone's notification shade), through the
// native host. Only a phone host has them: elsewhere every operation does
// nothing and answers no. Host failures never reach the user; a check or a
// request that fails counts as not permitted.
import { invoke } from '../bridge';
import { isMobileHost } from './position-reader';

export interface NotificationHost {
  active(): boolean;
  invoke<T>(command: string, args?: Record<string, unknown>): Promise<T>;
}

export interface SystemNotifications {
  checkPermission(): Promise<boolean>;
  /** Asks the user unless already granted; true only when the host grants. */
  requestPermission(): Promise<boolean>;
  /** Replaces any pending notification of this id with one shown at `at` (ms); never asks. */
  schedule(id: number, at: number, title: string, body: string): Promise<void>;
  cancel(id: number): Promise<void>;
  /** Runs `step` once permission is granted (asking for it first); not at all otherwise. */
  afterPermission(step: () => unknown): Promise<void>;
}

export function createSystemNotifications(host: NotificationHost): SystemNotifications {
  const checkPermission = async () => {
    if (!host.active()) return false;
    try {
      return (await host.invoke<boolean | null>('plugin:notification|is_permission_granted')) === true;
    } catch {
      return false;
    }
  };
  const requestPermission = async () => {
    if (!host.active()) return false;
    if (await checkPermission()) return true;
    try {
      return (await host.invoke<string>('plugin:notification|request_permission')) === 'granted';
    } catch {
      return false;
    }
  };
  const cancel = async (id: number) => {
    if (!host.active()) return;
    await host.invoke('plugin:notification|cancel', { notifications: [id] }).catch(() => undefined);
  };
  return {
    checkPermission,
    requestPermission,
    cancel,
    async schedule(id, at, title, body) {
      if (!(await checkPermission())) return;
      await cancel(id);
      const schedule = { at: { date: new Date(at).toISOString(), repeating: false, allowWhileIdle: true } };
      await host.invoke('plugin:notification|notify', { options: { id, title, body, schedule } }).catch(() => undefined);
    },
    async afterPermission(step) {
      if (await requestPermission()) await step();
    },
  };
}

export const systemNotifications: SystemNotifications = createSystemNotifications({ active: isMobileHost, invoke });
