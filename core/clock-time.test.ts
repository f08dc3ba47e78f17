import { describe, expect, it } from 'vitest';
import { clockTime, maskClockTimeInput, padClockTimeInput, readClockTime } from './clock-time';

describe('clock time', () => {
  it.each([
    ['00:00', 0],
    ['08:30', 510],
    ['23:59', 1439],
    ['08:30:00', 510],
    ['24:00', null],
    ['12:60', null],
    ['8:30', null],
    ['', null],
    ['ab:cd', null],
  ])('reads %j as %j', (text, minutes) => {
    expect(readClockTime(text)).toBe(minutes);
  });

  it('writes minutes back as HH:MM', () => {
    expect([0, 59, 510, 1439].map(clockTime)).toEqual(['00:00', '00:59', '08:30', '23:59']);
  });

  it.each([
    ['0', '0'],
    ['08', '08'],
    ['083', '08:3'],
    ['0830', '08:30'],
    ['08305', '08:30'],
    ['8:3', '8:3'],
    ['08:30', '08:30'],
    ['08.30', '08:30'],
    ['jam', ''],
  ])('masks the typed %j as %j', (typed, shown) => {
    expect(maskClockTimeInput(typed)).toBe(shown);
  });

  it('pads a one-digit hour once the entry is complete', () => {
    expect(padClockTimeInput('8:30')).toBe('08:30');
    expect(padClockTimeInput('8:3')).toBe('8:3');
    expect(padClockTimeInput('18:30')).toBe('18:30');
  });
});
