import { t } from './catalogue/translate';
import { addDays, formatWeekdayLong } from './datetime';

export interface DayGroup<Row> {
  /** The local date `YYYY-MM-DD` shared by the rows. */
  date: string;
  /** "Hari ini", "Kemarin", or the date in the label format. */
  label: string;
  rows: Row[];
}

/**
 * Groups rows by their local date, groups in the order of their first row
 * (the list's own order is kept, whatever it is sorted by).
 */
export function groupByDay<Row>(
  rows: readonly Row[],
  dateOf: (row: Row) => string,
  today: string,
  labelFormat: (localDate: string) => string = formatWeekdayLong,
): DayGroup<Row>[] {
  const yesterday = addDays(today, -1);
  const groups = new Map<string, DayGroup<Row>>();
  for (const row of rows) {
    const date = dateOf(row);
    let group = groups.get(date);
    if (!group) {
      const label = date === today ? t('common.today') : date === yesterday ? t('common.yesterday') : labelFormat(date);
      group = { date, label, rows: [] };
      groups.set(date, group);
    }
    group.rows.push(row);
  }
  return [...groups.values()];
}
