// Times of a day on the attendance screens: HH:MM in the branch zone, and,
// for a time on another local date than the record's (a night shift), the
// date before it.
import { formatDayMonth, formatTime, localDateOf } from '../../core/datetime';

export function dayTime(instant: string | null | undefined, zone: string, recordDate?: string): string {
  if (!instant) return '–';
  const time = formatTime(instant, zone);
  const date = localDateOf(instant, zone);
  return recordDate && date && date !== recordDate ? `${formatDayMonth(date)} ${time}` : time;
}
