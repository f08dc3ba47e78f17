// Columns of bars drawn with plain elements: each column a bar, a label and a
// caption under it, the bar's tooltip on hover. Heights come from
// barHeights(), so every chart of the app scales alike.
import clsx from 'clsx';

export interface BarHeightRule {
  /** The height of the largest value. */
  max: number;
  /** The least height of a value above 0. */
  min: number;
  /** The height of a value of 0 or less. */
  empty: number;
}

export const BAR_HEIGHTS: BarHeightRule = { max: 88, min: 8, empty: 4 };

/**
 * Pixel heights: `empty` for a value ≤ 0, else the larger of `min` and
 * value ÷ largest × `max` rounded, where the largest counts as at least 1.
 */
export function barHeights(values: readonly number[], rule: BarHeightRule = BAR_HEIGHTS): number[] {
  const largest = Math.max(1, ...values);
  return values.map((value) => (value > 0 ? Math.max(rule.min, Math.round((value / largest) * rule.max)) : rule.empty));
}

export type BarEmphasis = 'strong' | 'faded';

export interface BarColumn {
  key: string;
  value: number;
  label: string;
  caption?: string;
  /** The bar's tooltip. */
  title: string;
  emphasis?: BarEmphasis;
}

export interface BarColumnsProps {
  columns: readonly BarColumn[];
  label: string;
  rule?: BarHeightRule;
  className?: string;
}

export function BarColumns({ columns, label, rule = BAR_HEIGHTS, className }: BarColumnsProps) {
  const heights = barHeights(
    columns.map((column) => column.value),
    rule,
  );
  return (
    <ul aria-label={label} className={clsx('flex items-end gap-2', className)}>
      {columns.map((column, index) => (
        <li key={column.key} className="flex min-w-0 flex-1 flex-col items-center gap-1" title={column.title}>
          <span className="sr-only">{column.title}</span>
          <span
            aria-hidden
            data-testid="bar"
            data-emphasis={column.value > 0 ? (column.emphasis ?? 'strong') : 'empty'}
            style={{ height: `${heights[index]}px` }}
            className={clsx(
              'block w-full max-w-12 rounded-md',
              column.value <= 0 ? 'bg-line' : column.emphasis === 'faded' ? 'bg-primary/30' : 'bg-primary',
            )}
          />
          <span aria-hidden className="text-xs font-medium text-ink-muted">
            {column.label}
          </span>
          {column.caption !== undefined ? (
            <span aria-hidden className="truncate text-xs tabular-nums text-ink">
              {column.caption}
            </span>
          ) : null}
        </li>
      ))}
    </ul>
  );
}
