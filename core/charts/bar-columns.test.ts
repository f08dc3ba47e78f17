import { describe, expect, it } from 'vitest';
import { barHeights } from './bar-columns';

describe('barHeights', () => {
  it.each([
    ['empty weeks are 4 high, the largest 88', [0, 50, 100], [4, 44, 88]],
    ['the smallest non-zero week is at least 8 high', [1, 1000], [8, 88]],
    ['negative totals count as empty', [-5, 10], [4, 88]],
    ['all empty: the largest counts as 1', [0, 0], [4, 4]],
    ['values below 1 scale against 1', [0.5], [44]],
    ['heights round to whole pixels', [1, 3], [29, 88]],
  ])('%s', (_case, values, heights) => {
    expect(barHeights(values)).toEqual(heights);
  });

  it('takes other scales', () => {
    expect(barHeights([0, 5, 10], { max: 40, min: 2, empty: 1 })).toEqual([1, 20, 40]);
  });
});
