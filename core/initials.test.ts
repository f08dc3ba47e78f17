import { describe, expect, it } from 'vitest';
import { initials } from './initials';

describe('initials', () => {
  it.each([
    ['Budi Santoso', 'BS'],
    ['  siti   nur  haliza  ', 'SN'],
    ['budi', 'B'],
    ['\tandi\nwijaya', 'AW'],
    ['', 'WR'],
    ['    ', 'WR'],
    [null, 'WR'],
    [undefined, 'WR'],
    ['𝒜rif budi', '𝒜B'],
  ])('%j → %s', (name, expected) => {
    expect(initials(name)).toBe(expected);
  });
});
