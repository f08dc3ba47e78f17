// A stand-in for the phone's native host in browser tests: an init script
// defines the host bridge before any page script runs, and answers the
// position commands from a state the test sets (permission, position, delay,
// failure). Notification commands answer "not granted"; the updater finds
// nothing; anything else is refused like an unknown command.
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
}

export const defaultPhoneHost: PhoneHostState = {
  permission: 'granted',
  grantOnRequest: true,
  // Beside the demo's Jakarta branch.
  position: { latitude: -6.2, longitude: 106.816666, accuracy: 12 },
  delayMs: 0,
  failure: null,
};

interface HostWindow {
  __WIRASTA_HOST__?: { post(message: string): Promise<unknown> };
  __PHONE_HOST__?: PhoneHostState & { calls: string[] };
}

// Runs in the page; keep it free of outside references.
function installHost(initial: PhoneHostState) {
  const page = window as unknown as HostWindow;
  const state = { ...initial, calls: [] as string[] };
  page.__PHONE_HOST__ = state;
  const json = (value: unknown) => Promise.resolve(JSON.stringify(value));
  page.__WIRASTA_HOST__ = {
    post(message: string) {
      const { cmd } = JSON.parse(message) as { cmd: string };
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
          return json(false);
        case 'plugin:notification|request_permission':
          return json('denied');
        case 'plugin:notification|notify':
        case 'plugin:notification|cancel':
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
