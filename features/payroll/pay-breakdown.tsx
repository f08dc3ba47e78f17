// The rows explaining one line's pay, as pay-figures computes them.
import clsx from 'clsx';
import { formatRupiah } from '../../core/money';
import { deductionText, payBreakdown } from './pay-figures';
import type { PayrollLine } from './period-api';

export function PayBreakdown({ line, detail }: { line: PayrollLine; detail: boolean }) {
  return (
    <dl className="flex flex-col divide-y divide-line">
      {payBreakdown(line, { detail }).map((row) => (
        <div key={row.key} className="flex items-start justify-between gap-3 py-2.5">
          <dt className="min-w-0">
            <span className={clsx('block', row.strong ? 'font-semibold' : 'text-ink')}>{row.label}</span>
            {row.note ? <span className="block text-[13px] text-ink-muted">{row.note}</span> : null}
          </dt>
          <dd className={clsx('shrink-0 tabular-nums', row.strong && 'font-semibold', row.deduction && row.amount > 0 && 'text-danger')}>
            {row.deduction ? deductionText(row.amount) : formatRupiah(row.amount)}
          </dd>
        </div>
      ))}
    </dl>
  );
}
