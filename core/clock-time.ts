// Wall-clock times of day as "HH:MM" texts, the form the service stores and
// the time fields show. Minutes count from midnight.

const clockPattern = /^(\d{2}):(\d{2})/;

/**
 * The minute of the day a text names, or null. Only the first five
 * characters count, so "08:30:00" reads as 08:30; hours run to 23 and
 * minutes to 59.
 */
export function readClockTime(text: string): number | null {
  const match = clockPattern.exec(text.slice(0, 5));
  if (!match) return null;
  const hours = Number(match[1]);
  const minutes = Number(match[2]);
  if (hours > 23 || minutes > 59) return null;
  return hours * 60 + minutes;
}

/** "HH:MM" of a minute of the day. */
export function clockTime(minuteOfDay: number): string {
  const hours = Math.floor(minuteOfDay / 60);
  const minutes = minuteOfDay % 60;
  return `${String(hours).padStart(2, '0')}:${String(minutes).padStart(2, '0')}`;
}

/**
 * What a time field shows after a keystroke: digits only, the colon put in
 * after the hours ("0830" → "08:30"), at most four digits. A colon typed
 * after one digit keeps that digit as the hour ("8:3" stays).
 */
export function maskClockTimeInput(text: string): string {
  const typedColon = /^(\d{1,2}):(\d{0,2})/.exec(text);
  if (typedColon) return `${typedColon[1]}:${typedColon[2]}`;
  const digits = text.replace(/\D/g, '').slice(0, 4);
  return digits.length > 2 ? `${digits.slice(0, 2)}:${digits.slice(2)}` : digits;
}

/** A finished entry with a one-digit hour gets its leading zero ("8:30" → "08:30"). */
export function padClockTimeInput(text: string): string {
  return /^\d:\d{2}$/.test(text) ? `0${text}` : text;
}
