import { describe, expect, it } from 'vitest';
import { testBranch } from './test-branches';
import { branchFormOf, isPinEmpty, validateBranch, type BranchForm } from './branch-form-rules';

const branch = testBranch({ rule: null });

const form = (patch: Partial<BranchForm>): BranchForm => ({ ...branchFormOf(branch), ...patch });

describe('branch validation', () => {
  it.each([
    ['latitude given, longitude empty', { longitude: '' }, 'coordinates'],
    ['longitude given, latitude blank', { latitude: '   ' }, 'coordinates'],
    ['latitude past the pole', { latitude: '90.0001' }, 'coordinates'],
    ['longitude past the date line', { longitude: '-180.5' }, 'coordinates'],
    ['a word for a latitude', { latitude: 'utara' }, 'coordinates'],
    ['a hex number', { latitude: '0x10' }, 'coordinates'],
    ['radius below 10', { geofenceRadiusM: '9' }, 'meters'],
    ['radius above 10000', { geofenceRadiusM: '10001' }, 'meters'],
    ['a fractional radius', { geofenceRadiusM: '50.5' }, 'meters'],
    ['accuracy below 5', { maxGpsAccuracyM: '4' }, 'meters'],
    ['accuracy above 500', { maxGpsAccuracyM: '501' }, 'meters'],
    ['empty accuracy', { maxGpsAccuracyM: '' }, 'meters'],
  ] as const)('%s: refused', (_case, patch, error) => {
    expect(validateBranch(form(patch))).toEqual({ ok: false, error });
  });

  it('checks the coordinates before the meters', () => {
    expect(validateBranch(form({ latitude: '', geofenceRadiusM: '1' }))).toEqual({ ok: false, error: 'coordinates' });
  });

  it.each([
    ['bounds of radius and accuracy', { geofenceRadiusM: '10', maxGpsAccuracyM: '500' }],
    ['the other bounds', { geofenceRadiusM: '10000', maxGpsAccuracyM: '5' }],
    ['coordinates at the edges with spaces', { latitude: ' -90 ', longitude: '180' }],
  ] as const)('%s: accepted', (_case, patch) => {
    expect(validateBranch(form(patch)).ok).toBe(true);
  });

  it('gives the body: trimmed texts, empty ones null, numbers read', () => {
    const result = validateBranch(form({ name: '  Cabang Baru ', code: ' JKT ', phone: '  ', latitude: ' -6.25', longitude: '106.8 ' }));
    expect(result).toEqual({
      ok: true,
      value: {
        name: 'Cabang Baru',
        code: 'JKT',
        address: 'Jl. Sudirman 1',
        phone: null,
        timezone: 'Asia/Jakarta',
        latitude: -6.25,
        longitude: 106.8,
        geofenceRadiusM: 150,
        maxGpsAccuracyM: 50,
      },
    });
  });

  it('accepts a branch without a pin, which then counts as empty', () => {
    const noPin = form({ latitude: '', longitude: ' ' });
    expect(validateBranch(noPin)).toMatchObject({ ok: true, value: { latitude: null, longitude: null } });
    expect(isPinEmpty(noPin)).toBe(true);
  });

  it('edits a stored zone outside the three as Jakarta, and fills empty texts for nulls', () => {
    const stored = branchFormOf({ ...branch, timezone: 'Asia/Singapore', latitude: null, longitude: null });
    expect(stored).toMatchObject({ timezone: 'Asia/Jakarta', latitude: '', longitude: '', code: '', phone: '' });
  });
});
