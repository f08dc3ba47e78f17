// Runs with the process in America/Los_Angeles (scripts/test.sh), far from
// the Indonesian zones, so a helper that reads the device's zone fails here.
import { describe, expect, it } from 'vitest';
import {
  addDays,
  formatDate,
  formatDateLong,
  formatDateRange,
  formatDateTime,
  formatDayMonth,
  formatMonth,
  formatTime,
  formatWeekdayDayMonth,
  formatWeekdayLong,
  formatWeekdayShort,
  hoursRangeLabel,
  localDateOf,
  minutesToTime,
  readInstant,
  shortTime,
  timeToMinutes,
  toZonedInput,
  todayInZone,
  zonedInputToInstant,
} from './datetime';

describe('local date formats', () => {
  it.each([
    ['2025-08-05', '5 Agt 2025', '5 Agustus 2025', '5 Agt', 'Selasa, 5 Agustus', 'Sel, 5 Agt', 'Selasa, 5 Agt'],
    ['2025-03-01', '1 Mar 2025', '1 Maret 2025', '1 Mar', 'Sabtu, 1 Maret', 'Sab, 1 Mar', 'Sabtu, 1 Mar'],
    ['2024-02-29', '29 Feb 2024', '29 Februari 2024', '29 Feb', 'Kamis, 29 Februari', 'Kam, 29 Feb', 'Kamis, 29 Feb'],
    ['2025-08-10', '10 Agt 2025', '10 Agustus 2025', '10 Agt', 'Minggu, 10 Agustus', 'Min, 10 Agt', 'Minggu, 10 Agt'],
    ['2025-12-19', '19 Des 2025', '19 Desember 2025', '19 Des', 'Jumat, 19 Desember', 'Jum, 19 Des', 'Jumat, 19 Des'],
    ['2025-5-7', '7 Mei 2025', '7 Mei 2025', '7 Mei', 'Rabu, 7 Mei', 'Rab, 7 Mei', 'Rabu, 7 Mei'],
  ])('%s', (date, short, long, dayMonth, weekdayLong, weekdayShort, weekdayDayMonth) => {
    expect(formatDate(date)).toBe(short);
    expect(formatDateLong(date)).toBe(long);
    expect(formatDayMonth(date)).toBe(dayMonth);
    expect(formatWeekdayLong(date)).toBe(weekdayLong);
    expect(formatWeekdayShort(date)).toBe(weekdayShort);
    expect(formatWeekdayDayMonth(date)).toBe(weekdayDayMonth);
  });

  it.each(['', 'abc', '2025-08', '05/08/2025', '2025-00-10', '2025-13-01', '2025-08-00', '2025-02-30', '-2025-08-05', '2025-08-05T07:00'])(
    'gives back %j unchanged',
    (text) => {
      for (const format of [formatDate, formatDateLong, formatDayMonth, formatWeekdayLong, formatWeekdayShort, formatWeekdayDayMonth]) {
        expect(format(text)).toBe(text);
      }
    },
  );

  it.each([
    ['2025-08', 'Agustus 2025'],
    ['2026-01', 'Januari 2026'],
    ['2025-13', '2025-13'],
    ['2025-00', '2025-00'],
    ['2025-08-05', '2025-08-05'],
    ['', ''],
  ])('formatMonth %j → %j', (month, expected) => {
    expect(formatMonth(month)).toBe(expected);
  });

  it.each([
    ['2025-08-01', '2025-08-05', '1 Agt 2025 – 5 Agt 2025'],
    ['2025-08-05', '2025-08-05', '5 Agt 2025'],
    ['2025-12-29', '2026-01-02', '29 Des 2025 – 2 Jan 2026'],
  ])('formatDateRange %s..%s', (from, to, expected) => {
    expect(formatDateRange(from, to)).toBe(expected);
  });
});

describe('instants in a zone', () => {
  it.each([
    ['2025-08-05T00:52:00Z', 'Asia/Jakarta', '07:52', '5 Agu 2025 07:52', '2025-08-05', '2025-08-05T07:52'],
    ['2025-08-05T00:52:00Z', 'Asia/Makassar', '08:52', '5 Agu 2025 08:52', '2025-08-05', '2025-08-05T08:52'],
    ['2025-08-05T00:52:00.000Z', 'Asia/Jayapura', '09:52', '5 Agu 2025 09:52', '2025-08-05', '2025-08-05T09:52'],
    // Midnight in the zone, a day after the UTC date.
    ['2025-08-04T17:00:00Z', 'Asia/Jakarta', '00:00', '5 Agu 2025 00:00', '2025-08-05', '2025-08-05T00:00'],
    ['2025-05-31T16:59:59.999Z', 'Asia/Jakarta', '23:59', '31 Mei 2025 23:59', '2025-05-31', '2025-05-31T23:59'],
    ['2025-08-05T07:52:00+07:00', 'Asia/Jakarta', '07:52', '5 Agu 2025 07:52', '2025-08-05', '2025-08-05T07:52'],
    ['2025-08-05T00:52:00.123456Z', 'Asia/Jakarta', '07:52', '5 Agu 2025 07:52', '2025-08-05', '2025-08-05T07:52'],
    ['2025-03-09T10:30:00Z', 'America/New_York', '06:30', '9 Mar 2025 06:30', '2025-03-09', '2025-03-09T06:30'],
  ])('%s in %s', (instant, zone, time, dateTime, localDate, zonedInput) => {
    expect(formatTime(instant, zone)).toBe(time);
    expect(formatDateTime(instant, zone)).toBe(dateTime);
    expect(localDateOf(instant, zone)).toBe(localDate);
    expect(toZonedInput(instant, zone)).toBe(zonedInput);
  });

  it('writes the device zone date-time with its own month names when no zone is given', () => {
    // 00:52 UTC is 17:52 of the day before in Los Angeles (summer time).
    expect(formatDateTime('2025-08-05T00:52:00Z')).toBe('4 Agt 2025 17:52');
  });

  it.each(['', 'kemarin', '2025-08-05', '2025-08-05T07:52:00', '2025-13-05T07:52:00Z', '2025-02-30T07:52:00Z', '2025-08-05T25:00:00Z'])(
    'treats %j as unreadable',
    (text) => {
      expect(readInstant(text)).toBeUndefined();
      expect(formatTime(text, 'Asia/Jakarta')).toBe(text);
      expect(formatDateTime(text, 'Asia/Jakarta')).toBe(text);
      expect(formatDateTime(text)).toBe(text);
      expect(localDateOf(text, 'Asia/Jakarta')).toBeUndefined();
      expect(toZonedInput(text, 'Asia/Jakarta')).toBe('');
    },
  );

  it('fills nothing for a missing instant', () => {
    expect(toZonedInput(null, 'Asia/Jakarta')).toBe('');
    expect(toZonedInput(undefined, 'Asia/Jakarta')).toBe('');
    expect(localDateOf(null, 'Asia/Jakarta')).toBeUndefined();
  });
});

describe('todayInZone', () => {
  const at = (iso: string) => new Date(iso);
  it.each([
    ['Asia/Jayapura', '2025-08-05T16:30:00Z', '2025-08-06'],
    ['Asia/Jakarta', '2025-08-05T16:30:00Z', '2025-08-05'],
    ['Asia/Jakarta', '2025-08-05T17:00:00Z', '2025-08-06'],
    ['Asia/Makassar', '2025-12-31T16:00:00Z', '2026-01-01'],
    // The empty zone is the device's: still the 4th in Los Angeles.
    ['', '2025-08-05T05:00:00Z', '2025-08-04'],
  ])('%j at %s → %s', (zone, moment, expected) => {
    expect(todayInZone(zone, at(moment))).toBe(expected);
    expect(todayInZone(zone, at(moment).getTime())).toBe(expected);
  });

  it('defaults to now', () => {
    const before = todayInZone('Asia/Jakarta', Date.now());
    const now = todayInZone('Asia/Jakarta');
    const after = todayInZone('Asia/Jakarta', Date.now());
    expect([before, after]).toContain(now);
  });
});

describe('zonedInputToInstant', () => {
  it.each([
    ['2025-08-05T07:00', 'Asia/Jakarta', '2025-08-05T00:00:00.000Z'],
    ['2025-08-05T07:00', 'Asia/Jayapura', '2025-08-04T22:00:00.000Z'],
    ['2025-08-05T07:00', 'Asia/Makassar', '2025-08-04T23:00:00.000Z'],
    ['  2025-08-05T07:00  ', 'Asia/Jakarta', '2025-08-05T00:00:00.000Z'],
    ['2025-08-05T07:00:45', 'Asia/Jakarta', '2025-08-05T00:00:00.000Z'],
    ['2025-01-01T00:00', 'Asia/Jakarta', '2024-12-31T17:00:00.000Z'],
    ['2025-08-05T07:00', 'Pacific/Kiritimati', '2025-08-04T17:00:00.000Z'],
    ['2025-08-05T07:00', 'Asia/Kathmandu', '2025-08-05T01:15:00.000Z'],
    // Either side of the spring change in New York.
    ['2025-03-09T01:59', 'America/New_York', '2025-03-09T06:59:00.000Z'],
    ['2025-03-09T03:00', 'America/New_York', '2025-03-09T07:00:00.000Z'],
    // Repeated by the autumn change: the algorithm settles on one of the two.
    ['2025-11-02T01:30', 'America/New_York', '2025-11-02T05:30:00.000Z'],
    ['2025-10-26T02:30', 'Europe/Berlin', '2025-10-26T01:30:00.000Z'],
  ])('%j in %s → %s', (text, zone, expected) => {
    expect(zonedInputToInstant(text, zone)).toBe(expected);
  });

  it.each([
    // Skipped by the spring changes.
    ['2025-03-09T02:30', 'America/New_York'],
    ['2025-03-09T02:00', 'America/New_York'],
    ['2025-03-30T02:00', 'Europe/Berlin'],
    ['2025-03-30T02:59', 'Europe/Berlin'],
    // Not wall times.
    ['', 'Asia/Jakarta'],
    ['   ', 'Asia/Jakarta'],
    ['2025-08-05 07:00', 'Asia/Jakarta'],
    ['2025-08-05', 'Asia/Jakarta'],
    ['5-8-2025T07:00', 'Asia/Jakarta'],
    ['2025-13-05T07:00', 'Asia/Jakarta'],
    ['2025-00-05T07:00', 'Asia/Jakarta'],
    ['2025-08-32T07:00', 'Asia/Jakarta'],
    ['2025-02-29T07:00', 'Asia/Jakarta'],
    ['2025-08-05T24:00', 'Asia/Jakarta'],
    ['2025-08-05T07:60', 'Asia/Jakarta'],
  ])('%j in %s → nothing', (text, zone) => {
    expect(zonedInputToInstant(text, zone)).toBeUndefined();
  });

  it('takes back every wall time it fills in, across clock changes', () => {
    for (const zone of ['America/New_York', 'Europe/Berlin', 'Asia/Jakarta', 'Australia/Lord_Howe']) {
      for (const start of ['2025-03-08T12:00:00Z', '2025-10-25T12:00:00Z', '2025-04-05T00:00:00Z']) {
        for (let step = 0; step < 48 * 4; step += 1) {
          const instant = new Date(Date.parse(start) + step * 15 * 60_000).toISOString();
          const wall = toZonedInput(instant, zone);
          const back = zonedInputToInstant(wall, zone);
          expect(back, `${wall} in ${zone}`).toBeDefined();
          expect(toZonedInput(back, zone)).toBe(wall);
        }
      }
    }
  });
});

describe('times of day', () => {
  it.each([
    ['07:30:00', '07:30'],
    ['07:30', '07:30'],
    ['7:30', '7:30'],
    ['', ''],
  ])('shortTime %j → %j', (text, expected) => {
    expect(shortTime(text)).toBe(expected);
  });

  it.each([
    ['07:30', 450],
    ['00:00', 0],
    ['23:59', 1439],
    ['07:30:59', 450],
    ['24:00', undefined],
    ['12:60', undefined],
    ['7:30', undefined],
    ['', undefined],
    ['ab:cd', undefined],
  ])('timeToMinutes %j → %j', (text, expected) => {
    expect(timeToMinutes(text)).toBe(expected);
  });

  it.each([
    [450, '07:30'],
    [0, '00:00'],
    [1439, '23:59'],
    [1500, '23:59'],
    [-15, '00:00'],
    [450.9, '07:30'],
    [Number.NaN, '00:00'],
  ])('minutesToTime %d → %s', (minutes, expected) => {
    expect(minutesToTime(minutes)).toBe(expected);
  });

  it.each([
    [[{ start: '07:00:00', end: '12:00:00' }, { start: '13:00', end: '17:00:00' }], '07:00–17:00'],
    [[{ start: '13:00', end: '21:30' }, { start: '08:00', end: '12:00' }], '08:00–21:30'],
    [[{ start: '09:00', end: '17:00' }], '09:00–17:00'],
    [[], undefined],
  ])('hoursRangeLabel %j → %j', (windows, expected) => {
    expect(hoursRangeLabel(windows)).toBe(expected);
  });
});

describe('addDays', () => {
  it.each([
    ['2025-03-01', -1, '2025-02-28'],
    ['2024-03-01', -1, '2024-02-29'],
    ['2025-12-31', 1, '2026-01-01'],
    ['2025-08-05', 0, '2025-08-05'],
    ['2025-03-29', 2, '2025-03-31'],
    ['bukan tanggal', 1, 'bukan tanggal'],
  ])('%s %+d → %s', (date, days, expected) => {
    expect(addDays(date, days)).toBe(expected);
  });
});
