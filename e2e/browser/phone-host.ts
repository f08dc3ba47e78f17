// A stand-in for the phone's native host in browser tests: an init script
// defines the host bridge before any page script runs, and answers the
// position commands from a state the test sets (permission, position, delay,
// failure) and the notification permission; scheduled and cancelled
// notifications are kept for the test to read. The updater finds nothing;
// anything else is refused like an unknown command.
import type { Page } from '@playwright/test';

export interface PhoneHostState {
  /** What `check_permissions` reports. */
  permission: 'granted' | 'denied' | 'prompt';
  /** What the permission becomes when the interface asks for it. */
  grantOnRequest: boolean;
  position: { latitude: number; longitude: number; accuracy: number };
  /** How long a position request takes. */
  delayMs: number;
  /** When set, position requests fail with this text. */
  failure: string | null;
  /** Whether posting notifications is permitted, and whether asking grants it. */
  notificationsGranted: boolean;
  grantNotificationsOnRequest: boolean;
}

/** A notify or cancel command the interface sent, with its arguments. */
export interface NotificationCall {
  cmd: string;
  args: Record<string, unknown>;
}

export const defaultPhoneHost: PhoneHostState = {
  permission: 'granted',
  grantOnRequest: true,
  // Beside the demo's Jakarta branch.
  position: { latitude: -6.2, longitude: 106.816666, accuracy: 12 },
  delayMs: 0,
  failure: null,
  notificationsGranted: false,
  grantNotificationsOnRequest: false,
};

interface HostWindow {
  __WIRASTA_HOST__?: { post(message: string): Promise<unknown> };
  __PHONE_HOST__?: PhoneHostState & { calls: string[]; notifications: NotificationCall[] };
}

// Runs in the page; keep it free of outside references.
function installHost(initial: PhoneHostState) {
  const page = window as unknown as HostWindow;
  const state = { ...initial, calls: [] as string[], notifications: [] as NotificationCall[] };
  page.__PHONE_HOST__ = state;
  const json = (value: unknown) => Promise.resolve(JSON.stringify(value));
  page.__WIRASTA_HOST__ = {
    post(message: string) {
      const { cmd, args } = JSON.parse(message) as { cmd: string; args: Record<string, unknown> };
      state.calls.push(cmd);
      switch (cmd) {
        case 'plugin:geolocation|check_permissions':
          return json({ location: state.permission });
        case 'plugin:geolocation|request_permissions':
          if (state.grantOnRequest) state.permission = 'granted';
          else state.permission = 'denied';
          return json({ location: state.permission });
        case 'plugin:geolocation|get_current_position':
          return new Promise((resolve, reject) => {
            setTimeout(() => {
              if (state.failure !== null) reject(state.failure);
              else resolve(JSON.stringify({ coords: { ...state.position }, timestamp: Date.now() }));
            }, state.delayMs);
          });
        case 'plugin:notification|is_permission_granted':
          return json(state.notificationsGranted);
        case 'plugin:notification|request_permission':
          if (state.grantNotificationsOnRequest) state.notificationsGranted = true;
          return json(state.notificationsGranted ? 'granted' : 'denied');
        case 'plugin:notification|notify':
        case 'plugin:notification|cancel':
          state.notifications.push({ cmd, args });
          return json(null);
        case 'plugin:updater|check':
          return json(null);
        default:
          return Promise.reject(`unknown command ${cmd}`);
      }
    },
  };
}

/** Installs the stand-in host for every document the page loads from now on. */
export async function installPhoneHost(page: Page, state: Partial<PhoneHostState> = {}): Promise<void> {
  await page.addInitScript(installHost, { ...defaultPhoneHost, ...state });
}

/** Changes the stand-in host's answers in the current document. */
export async function setPhoneHost(page: Page, patch: Partial<PhoneHostState>): Promise<void> {
  await page.evaluate((next) => {
    Object.assign((window as unknown as HostWindow).__PHONE_HOST__!, next);
  }, patch);
}

/** The commands the interface sent to the stand-in host in the current document. */
export async function phoneHostCalls(page: Page): Promise<string[]> {
  return page.evaluate(() => [...((window as unknown as HostWindow).__PHONE_HOST__?.calls ?? [])]);
}

/** The notify and cancel commands the interface sent in the current document. */
export async function phoneHostNotifications(page: Page): Promise<NotificationCall[]> {
  return page.evaluate(() => [...((window as unknown as HostWindow).__PHONE_HOST__?.notifications ?? [])]);
}
