import { describe, expect, it } from 'vitest';
import { formatDate } from './datetime';
import { groupByDay } from './day-grouping';

interface Row {
  id: number;
  localDate: string;
}

const rows = (dates: string[]): Row[] => dates.map((localDate, id) => ({ id, localDate }));
const summary = (groups: ReturnType<typeof groupByDay<Row>>) => groups.map((g) => [g.label, g.rows.map((r) => r.id)]);

describe('groupByDay', () => {
  it.each([
    [
      'today, yesterday across a month end, then an older day',
      ['2025-03-01', '2025-03-01', '2025-02-28', '2025-02-27'],
      '2025-03-01',
      [['Hari ini', [0, 1]], ['Kemarin', [2]], ['Kamis, 27 Februari', [3]]],
    ],
    [
      'rows of one day apart in the list still form one group, in first-seen order',
      ['2025-08-04', '2025-08-05', '2025-08-04'],
      '2025-08-05',
      [['Kemarin', [0, 2]], ['Hari ini', [1]]],
    ],
    [
      'yesterday across a year end',
      ['2024-12-31'],
      '2025-01-01',
      [['Kemarin', [0]]],
    ],
    [
      'a day after today is labelled by its date',
      ['2025-08-06'],
      '2025-08-05',
      [['Rabu, 6 Agustus', [0]]],
    ],
    ['no rows', [], '2025-08-05', []],
  ])('%s', (_name, dates, today, expected) => {
    expect(summary(groupByDay(rows(dates), (r) => r.localDate, today))).toEqual(expected);
  });

  it('uses the given label format for older days', () => {
    const groups = groupByDay(rows(['2025-08-01']), (r) => r.localDate, '2025-08-05', formatDate);
    expect(groups[0]).toMatchObject({ date: '2025-08-01', label: '1 Agt 2025' });
  });
});
