// Dates and times are shown in the zone of the branch or organization they
// belong to. Nothing here reads the device's zone unless asked to (an empty
// zone, or `formatDateTime` without one): a device set to another zone must
// not move a record to another day.

export const MONTHS = [
  'Januari', 'Februari', 'Maret', 'April', 'Mei', 'Juni',
  'Juli', 'Agustus', 'September', 'Oktober', 'November', 'Desember',
] as const;
export const MONTHS_SHORT = ['Jan', 'Feb', 'Mar', 'Apr', 'Mei', 'Jun', 'Jul', 'Agt', 'Sep', 'Okt', 'Nov', 'Des'] as const;
export const WEEKDAYS = ['Minggu', 'Senin', 'Selasa', 'Rabu', 'Kamis', 'Jumat', 'Sabtu'] as const;
export const WEEKDAYS_SHORT = ['Min', 'Sen', 'Sel', 'Rab', 'Kam', 'Jum', 'Sab'] as const;

const MINUTE_MS = 60_000;
const DAY_MS = 86_400_000;

interface CalendarDate {
  year: number;
  month: number;
  day: number;
}

interface WallTime extends CalendarDate {
  hour: number;
  minute: number;
}

function pad2(n: number): string {
  return String(n).padStart(2, '0');
}

/** Milliseconds of a wall time read as UTC; years below 100 stay as given. */
function utcMs(t: WallTime): number {
  const date = new Date(0);
  date.setUTCFullYear(t.year, t.month - 1, t.day);
  date.setUTCHours(t.hour, t.minute, 0, 0);
  return date.getTime();
}

function daysInMonth(year: number, month: number): number {
  return new Date(utcMs({ year, month: month + 1, day: 0, hour: 0, minute: 0 })).getUTCDate();
}

function isCalendarDate(year: number, month: number, day: number): boolean {
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

/** Reads `YYYY-MM-DD`; a text that is not a real calendar day gives nothing. */
function readLocalDate(text: string): CalendarDate | undefined {
  const match = /^(\d+)-(\d+)-(\d+)$/.exec(text);
  if (!match) return undefined;
  const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])];
  if (year < 1 || !isCalendarDate(year, month, day)) return undefined;
  return { year, month, day };
}

function writeLocalDate(d: CalendarDate): string {
  return `${String(d.year).padStart(4, '0')}-${pad2(d.month)}-${pad2(d.day)}`;
}

function weekdayOf(d: CalendarDate): number {
  return new Date(utcMs({ ...d, hour: 0, minute: 0 })).getUTCDay();
}

const ISO_INSTANT =
  /^(\d{4})-(\d{2})-(\d{2})[Tt ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?(?:([Zz])|([+-])(\d{2}):?(\d{2}))$/;

/**
 * Milliseconds of an ISO-8601 instant with an explicit offset. A text without
 * one is refused: the engine would read it in the device's zone.
 */
export function readInstant(text: string | null | undefined): number | undefined {
  const match = ISO_INSTANT.exec((text ?? '').trim());
  if (!match) return undefined;
  const [year, month, day, hour, minute] = [1, 2, 3, 4, 5].map((i) => Number(match[i]));
  const second = Number(match[6] ?? 0);
  const millis = Number((match[7] ?? '').padEnd(3, '0').slice(0, 3));
  if (!isCalendarDate(year!, month!, day!) || hour! > 23 || minute! > 59 || second > 59) return undefined;
  const offsetMinutes = match[8] ? 0 : (match[9] === '-' ? -1 : 1) * (Number(match[10]) * 60 + Number(match[11]));
  const wall = utcMs({ year: year!, month: month!, day: day!, hour: hour!, minute: minute! });
  return wall + second * 1000 + millis - offsetMinutes * MINUTE_MS;
}

// Formatter objects are costly to build; one per zone serves every call.
// The empty zone stands for the device's own zone. `format` is read rather
// than `formatToParts` (several times slower); the order of its numbers is
// learnt once per formatter from its parts.
interface WallReader {
  format: Intl.DateTimeFormat;
  order: (keyof WallTime)[];
}

const wallReaders = new Map<string, WallReader>();

function wallReader(zone: string): WallReader {
  let reader = wallReaders.get(zone);
  if (!reader) {
    const format = new Intl.DateTimeFormat('en-US', {
      timeZone: zone || undefined,
      calendar: 'gregory',
      numberingSystem: 'latn',
      hourCycle: 'h23',
      year: 'numeric',
      month: 'numeric',
      day: 'numeric',
      hour: 'numeric',
      minute: 'numeric',
    });
    const fields = new Set<string>(['year', 'month', 'day', 'hour', 'minute']);
    const order = format
      .formatToParts(0)
      .map((part) => part.type)
      .filter((type): type is keyof WallTime => fields.has(type));
    reader = { format, order };
    wallReaders.set(zone, reader);
  }
  return reader;
}

const NUMBER_RUN = /\d+/g;

/** The wall time of an instant in a zone, from the platform's zone data. */
function wallTimeOf(ms: number, zone: string): WallTime {
  const { format, order } = wallReader(zone);
  const numbers = format.format(ms).match(NUMBER_RUN) ?? [];
  const wall: WallTime = { year: 0, month: 0, day: 0, hour: 0, minute: 0 };
  order.forEach((field, i) => {
    wall[field] = Number(numbers[i]);
  });
  // Some engines write midnight as hour 24 even in the 23-hour cycle.
  if (wall.hour === 24) wall.hour = 0;
  return wall;
}

function hhmm(wall: WallTime): string {
  return `${pad2(wall.hour)}:${pad2(wall.minute)}`;
}

/** Applies a format to a local date text, or gives the text back when it is no date. */
function withLocalDate(text: string, format: (d: CalendarDate) => string): string {
  const date = readLocalDate(text);
  return date ? format(date) : text;
}

/** 2025-08-05 → "5 Agt 2025" */
export function formatDate(localDate: string): string {
  return withLocalDate(localDate, (d) => `${d.day} ${MONTHS_SHORT[d.month - 1]} ${d.year}`);
}

/** 2025-08-05 → "5 Agustus 2025" */
export function formatDateLong(localDate: string): string {
  return withLocalDate(localDate, (d) => `${d.day} ${MONTHS[d.month - 1]} ${d.year}`);
}

/** 2025-08-05 → "5 Agt" */
export function formatDayMonth(localDate: string): string {
  return withLocalDate(localDate, (d) => `${d.day} ${MONTHS_SHORT[d.month - 1]}`);
}

/** 2025-08-05 → "Selasa, 5 Agustus" */
export function formatWeekdayLong(localDate: string): string {
  return withLocalDate(localDate, (d) => `${WEEKDAYS[weekdayOf(d)]}, ${d.day} ${MONTHS[d.month - 1]}`);
}

/** 2025-08-05 → "Sel, 5 Agt" */
export function formatWeekdayShort(localDate: string): string {
  return withLocalDate(localDate, (d) => `${WEEKDAYS_SHORT[weekdayOf(d)]}, ${d.day} ${MONTHS_SHORT[d.month - 1]}`);
}

/** 2025-08-05 → "Selasa, 5 Agt" */
export function formatWeekdayDayMonth(localDate: string): string {
  return withLocalDate(localDate, (d) => `${WEEKDAYS[weekdayOf(d)]}, ${d.day} ${MONTHS_SHORT[d.month - 1]}`);
}

/** 2025-08 → "Agustus 2025"; a text that is no month is given back. */
export function formatMonth(month: string): string {
  const match = /^(\d+)-(\d+)$/.exec(month);
  const [year, monthNumber] = [Number(match?.[1]), Number(match?.[2])];
  if (!match || year < 1 || monthNumber < 1 || monthNumber > 12) return month;
  return `${MONTHS[monthNumber - 1]} ${year}`;
}

/** "1 Agt 2025 – 5 Agt 2025", or one date when both ends are the same day. */
export function formatDateRange(from: string, to: string): string {
  return from === to ? formatDate(from) : `${formatDate(from)} – ${formatDate(to)}`;
}

/** "07:52": hours and minutes of the instant in the zone; an unreadable instant is given back. */
export function formatTime(instant: string, zone: string): string {
  const ms = readInstant(instant);
  return ms === undefined ? instant : hhmm(wallTimeOf(ms, zone));
}

let platformMonths: string[] | undefined;

/**
 * The platform's own abbreviated Indonesian month names ("Agu" where this
 * module writes "Agt"). Names do not depend on the zone, so they are read
 * once and the zone only decides the day.
 */
function platformMonthsShort(): string[] {
  platformMonths ??= (() => {
    const format = new Intl.DateTimeFormat('id-ID', { timeZone: 'UTC', month: 'short' });
    return MONTHS.map((_, i) => format.format(Date.UTC(2001, i, 15)));
  })();
  return platformMonths;
}

/**
 * "5 Agu 2025 07:52" in the zone, with the platform's Indonesian month names;
 * without a zone, the device's zone and this module's month names.
 */
export function formatDateTime(instant: string, zone?: string): string {
  const ms = readInstant(instant);
  if (ms === undefined) return instant;
  if (!zone) {
    const local = new Date(ms);
    return `${local.getDate()} ${MONTHS_SHORT[local.getMonth()]} ${local.getFullYear()} ${pad2(local.getHours())}:${pad2(local.getMinutes())}`;
  }
  const wall = wallTimeOf(ms, zone);
  return `${wall.day} ${platformMonthsShort()[wall.month - 1]} ${wall.year} ${hhmm(wall)}`;
}

/** "07:30:00" → "07:30" */
export function shortTime(time: string): string {
  return time.slice(0, 5);
}

/** "07:30" → 450; nothing when the text does not start with a real `HH:MM`. */
export function timeToMinutes(time: string): number | undefined {
  const match = /^(\d{2}):(\d{2})/.exec(time);
  if (!match) return undefined;
  const [hours, minutes] = [Number(match[1]), Number(match[2])];
  if (hours > 23 || minutes > 59) return undefined;
  return hours * 60 + minutes;
}

/** 450 → "07:30"; whole minutes, held within one day (1500 → "23:59"). */
export function minutesToTime(minutes: number): string {
  const whole = Math.min(1439, Math.max(0, Math.floor(minutes) || 0));
  return `${pad2(Math.floor(whole / 60))}:${pad2(whole % 60)}`;
}

/** "07:00–17:00": the earliest start to the latest end; nothing without windows. */
export function hoursRangeLabel(windows: readonly { start: string; end: string }[]): string | undefined {
  if (windows.length === 0) return undefined;
  const starts = windows.map((w) => shortTime(w.start)).sort();
  const ends = windows.map((w) => shortTime(w.end)).sort();
  return `${starts[0]}–${ends[ends.length - 1]}`;
}

/** The calendar date in the zone at a moment (now by default); an empty zone is the device's. */
export function todayInZone(zone: string, moment: Date | number = Date.now()): string {
  return writeLocalDate(wallTimeOf(typeof moment === 'number' ? moment : moment.getTime(), zone));
}

/** The calendar date of an instant in the zone; nothing when the instant is unreadable. */
export function localDateOf(instant: string | null | undefined, zone: string): string | undefined {
  const ms = readInstant(instant);
  return ms === undefined ? undefined : writeLocalDate(wallTimeOf(ms, zone));
}

/** The calendar day `days` after (or before, when negative) a local date; a text that is no date is given back. */
export function addDays(localDate: string, days: number): string {
  const date = readLocalDate(localDate);
  if (!date) return localDate;
  const moved = new Date(utcMs({ ...date, hour: 0, minute: 0 }) + days * DAY_MS);
  return writeLocalDate({ year: moved.getUTCFullYear(), month: moved.getUTCMonth() + 1, day: moved.getUTCDate() });
}

/** The `YYYY-MM-DDTHH:MM` wall time of an instant in the zone, for date-time fields; empty when unreadable. */
export function toZonedInput(instant: string | null | undefined, zone: string): string {
  const ms = readInstant(instant);
  if (ms === undefined) return '';
  const wall = wallTimeOf(ms, zone);
  return `${writeLocalDate(wall)}T${hhmm(wall)}`;
}

const ZONED_INPUT = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})/;
const SEARCH_SPAN_MINUTES = 14 * 60;

/**
 * The instant a wall time typed for a zone means there, as ISO-8601 UTC.
 * Nothing when the text is no wall time, or when a clock change skips it.
 */
export function zonedInputToInstant(text: string, zone: string): string | undefined {
  const match = ZONED_INPUT.exec(text.trim());
  if (!match) return undefined;
  const [year, month, day, hour, minute] = [1, 2, 3, 4, 5].map((i) => Number(match[i])) as [number, number, number, number, number];
  // A day that does not exist in its month would roll into the next one.
  if (!isCalendarDate(year, month, day) || hour > 23 || minute > 59) return undefined;
  const target = utcMs({ year, month, day, hour, minute });
  const wallMs = (ms: number) => utcMs(wallTimeOf(ms, zone));

  let guess = target;
  for (let i = 0; i < 4; i += 1) {
    guess = target - (wallMs(guess) - guess);
    if (wallMs(guess) === target) return new Date(guess).toISOString();
  }

  let low = Math.floor(target / MINUTE_MS) - SEARCH_SPAN_MINUTES;
  let high = Math.floor(target / MINUTE_MS) + SEARCH_SPAN_MINUTES;
  while (low <= high) {
    const middle = Math.floor((low + high) / 2);
    const wall = wallMs(middle * MINUTE_MS);
    if (wall === target) return new Date(middle * MINUTE_MS).toISOString();
    if (wall < target) low = middle + 1;
    else high = middle - 1;
  }
  return undefined;
}
