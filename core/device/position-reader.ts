// The device position, asked of the native host on phone builds. One reading
// is in flight at most and callers join it; a reading is reused for a short
// while; a reading taken while the app went to the background is taken again
// once, because the phone may have moved meanwhile.
import { invoke, isNativeHost } from '../bridge';
import { isMobileTarget } from '../build-settings';
import { t } from '../catalogue/translate';

export interface PositionReading {
  latitude: number;
  longitude: number;
  accuracyM: number;
}

export type GpsErrorCode = 'not_mobile' | 'permission_denied' | 'unavailable' | 'invalid_sample';

export class GpsError extends Error {
  readonly code: GpsErrorCode;

  constructor(code: GpsErrorCode) {
    super(gpsErrorText(code));
    this.name = 'GpsError';
    this.code = code;
  }
}

/** The text shown for a position error. */
export function gpsErrorText(code: GpsErrorCode): string {
  switch (code) {
    case 'not_mobile':
      return t('device.gps.notMobile');
    case 'permission_denied':
      return t('device.gps.permissionDenied');
    case 'unavailable':
      return t('device.gps.unavailable');
    default:
      return t('device.gps.unreadable');
  }
}

export const POSITION_TIMEOUT_MS = 10_000;
export const POSITION_REUSE_MS = 30_000;

export interface PositionHost {
  isMobileHost(): boolean;
  invoke<T>(command: string, args?: Record<string, unknown>): Promise<T>;
  now(): number;
}

export interface PositionReader {
  /** The position for an action: a fresh cached one, the one in flight, or a new one. */
  read(): Promise<PositionReading>;
  /** Starts a reading in the background when permission is already granted. Never fails. */
  warmUp(): void;
  /** Drops the cached reading so the next read asks anew. */
  forget(): void;
}

interface PermissionState {
  location?: unknown;
}

interface HostPosition {
  coords?: { latitude?: unknown; longitude?: unknown; accuracy?: unknown };
}

const TIMED_OUT = Symbol('timed out');

function settleWithin<T>(promise: Promise<T>, ms: number): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    const timer = setTimeout(() => reject(TIMED_OUT), ms);
    promise.then(
      (value) => {
        clearTimeout(timer);
        resolve(value);
      },
      (reason: unknown) => {
        clearTimeout(timer);
        reject(reason);
      },
    );
  });
}

/** The first of the promises to succeed; fails when all fail. */
function firstSuccess<T>(promises: Promise<T>[]): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    let failures = 0;
    for (const promise of promises) {
      promise.then(resolve, (reason: unknown) => {
        failures += 1;
        if (failures === promises.length) reject(reason);
      });
    }
  });
}

function toReading(position: HostPosition | null | undefined): PositionReading {
  const coords = position?.coords;
  const latitude = coords?.latitude;
  const longitude = coords?.longitude;
  const accuracy = coords?.accuracy;
  if (
    typeof latitude !== 'number' ||
    typeof longitude !== 'number' ||
    typeof accuracy !== 'number' ||
    !Number.isFinite(latitude) ||
    !Number.isFinite(longitude) ||
    !Number.isFinite(accuracy) ||
    accuracy <= 0
  ) {
    throw new GpsError('invalid_sample');
  }
  return { latitude, longitude, accuracyM: accuracy };
}

export function createPositionReader(host: PositionHost): PositionReader & { hidden(): void } {
  let last: { reading: PositionReading; at: number } | null = null;
  let inFlight: Promise<PositionReading> | null = null;
  let generation = 0;

  const fresh = (): PositionReading | null => {
    if (!last) return null;
    const age = host.now() - last.at;
    return age >= 0 && age < POSITION_REUSE_MS ? last.reading : null;
  };

  const ask = (enableHighAccuracy: boolean) =>
    host.invoke<HostPosition>('plugin:geolocation|get_current_position', {
      options: { enableHighAccuracy, timeout: POSITION_TIMEOUT_MS, maximumAge: 0 },
    });

  // High accuracy first; when it fails or is slow, race it against a
  // low-accuracy request, each phase bounded.
  const sample = async (): Promise<HostPosition> => {
    const high = ask(true);
    try {
      return await settleWithin(high, POSITION_TIMEOUT_MS);
    } catch {
      high.catch(() => {});
      return settleWithin(firstSuccess([high, ask(false)]), POSITION_TIMEOUT_MS);
    }
  };

  const takeReading = async (): Promise<PositionReading> => {
    let noted = generation;
    let position: HostPosition;
    try {
      position = await sample();
      if (generation !== noted) {
        noted = generation;
        position = await sample();
        if (generation !== noted) throw new GpsError('unavailable');
      }
    } catch {
      throw new GpsError('unavailable');
    }
    const reading = toReading(position);
    last = { reading, at: host.now() };
    return reading;
  };

  const startOrJoin = (): Promise<PositionReading> => {
    if (inFlight) return inFlight;
    const reading = takeReading().finally(() => {
      if (inFlight === reading) inFlight = null;
    });
    inFlight = reading;
    return reading;
  };

  const permissionGranted = async (request: boolean): Promise<boolean> => {
    const state = await host.invoke<PermissionState>('plugin:geolocation|check_permissions');
    if (state?.location === 'granted') return true;
    if (!request) return false;
    const asked = await host.invoke<PermissionState>('plugin:geolocation|request_permissions', {
      permissions: ['location'],
    });
    return asked?.location === 'granted';
  };

  const forget = () => {
    last = null;
    generation += 1;
  };

  return {
    async read() {
      if (!host.isMobileHost()) throw new GpsError('not_mobile');
      const cached = fresh();
      if (cached) return cached;
      if (inFlight) {
        try {
          return await inFlight;
        } catch {
          // Read anew below.
        }
      }
      let granted: boolean;
      try {
        granted = await permissionGranted(true);
      } catch {
        // A host that cannot tell counts as one that refused.
        granted = false;
      }
      if (!granted) throw new GpsError('permission_denied');
      return startOrJoin();
    },
    warmUp() {
      if (!host.isMobileHost() || inFlight || fresh()) return;
      void permissionGranted(false)
        .then((granted) => (granted ? startOrJoin() : undefined))
        .catch(() => {});
    },
    forget,
    hidden: forget,
  };
}

/** Inside the native host of a phone build: the only place a position can be read. */
export function isMobileHost(): boolean {
  return isNativeHost() && isMobileTarget();
}

function installedReader(): PositionReader {
  const reader = createPositionReader({ isMobileHost, invoke, now: () => Date.now() });
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') reader.hidden();
    });
  }
  return reader;
}

/** The app's one position reader. */
export const positionReader: PositionReader = installedReader();
