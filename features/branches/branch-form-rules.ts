// The branch form: its texts as edited, and the request body they give.
import type { Branch, BranchBody } from './api';
import { editableTimezone } from './zones';

export interface BranchForm {
  name: string;
  code: string;
  address: string;
  phone: string;
  timezone: string;
  latitude: string;
  longitude: string;
  geofenceRadiusM: string;
  maxGpsAccuracyM: string;
}

export type BranchFormError = 'coordinates' | 'meters';

export type Validated<T, E> = { ok: true; value: T } | { ok: false; error: E };

export function branchFormOf(branch: Branch): BranchForm {
  return {
    name: branch.name,
    code: branch.code ?? '',
    address: branch.address ?? '',
    phone: branch.phone ?? '',
    timezone: editableTimezone(branch.timezone),
    latitude: branch.latitude === null ? '' : String(branch.latitude),
    longitude: branch.longitude === null ? '' : String(branch.longitude),
    geofenceRadiusM: String(branch.geofenceRadiusM),
    maxGpsAccuracyM: String(branch.maxGpsAccuracyM),
  };
}

/** The pin counts as missing while either coordinate is empty. */
export function isPinEmpty(form: Pick<BranchForm, 'latitude' | 'longitude'>): boolean {
  return form.latitude.trim() === '' || form.longitude.trim() === '';
}

const decimal = /^[+-]?(\d+(\.\d*)?|\.\d+)$/;

/** Empty → null; a decimal within ±limit → the number; anything else → undefined. */
function readCoordinate(text: string, limit: number): number | null | undefined {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  if (!decimal.test(trimmed)) return undefined;
  const value = Number(trimmed);
  return Number.isFinite(value) && Math.abs(value) <= limit ? value : undefined;
}

function readWholeMeters(text: string, min: number, max: number): number | undefined {
  if (!/^\d+$/.test(text)) return undefined;
  const value = Number(text);
  return value >= min && value <= max ? value : undefined;
}

export function validateBranch(form: BranchForm): Validated<BranchBody, BranchFormError> {
  const latitude = readCoordinate(form.latitude, 90);
  const longitude = readCoordinate(form.longitude, 180);
  if (latitude === undefined || longitude === undefined || (latitude === null) !== (longitude === null)) {
    return { ok: false, error: 'coordinates' };
  }
  const geofenceRadiusM = readWholeMeters(form.geofenceRadiusM, 10, 10000);
  const maxGpsAccuracyM = readWholeMeters(form.maxGpsAccuracyM, 5, 500);
  if (geofenceRadiusM === undefined || maxGpsAccuracyM === undefined) return { ok: false, error: 'meters' };
  const optional = (text: string) => (text.trim() === '' ? null : text.trim());
  return {
    ok: true,
    value: {
      name: form.name.trim(),
      code: optional(form.code),
      address: optional(form.address),
      phone: optional(form.phone),
      timezone: form.timezone,
      latitude,
      longitude,
      geofenceRadiusM,
      maxGpsAccuracyM,
    },
  };
}
