// The transactions report: revenue with its weekly chart, the payment mix
// and, in the desktop modes, the table per cashier.
import clsx from 'clsx';
import type { ReactNode } from 'react';
import { BarColumns } from '../../core/charts/bar-columns';
import { t } from '../../core/catalogue/translate';
import { useFrame } from '../../core/frame/frame-context';
import { formatRupiah } from '../../core/money';
import { cardClass } from '../../core/ui/styles';
import type { Report } from './api';
import { employeeName } from './report-layout';
import { paymentMix, takings, weekColumns, type MixPart } from './report-rules';

const MIX_COLOURS: Record<MixPart['field'], string> = {
  cashTotal: 'bg-primary',
  nonCashTotal: 'bg-success',
  depositTotal: 'bg-warning',
};

function Chart({ report }: { report: Report }) {
  const columns = weekColumns(report);
  if (columns.length === 0) return null;
  return <BarColumns label={t('reports.chart')} columns={columns} className="mt-4" />;
}

function Mix({ report, stacked }: { report: Report; stacked: boolean }) {
  const parts = paymentMix(report.totals);
  return (
    <section className={`${cardClass} flex flex-col gap-3 px-4 py-4`}>
      <h2 className="text-base font-semibold">{t('reports.paymentMix')}</h2>
      {stacked && (
        <div aria-hidden className="flex h-3 overflow-hidden rounded-full bg-line">
          {parts.map((part) => (
            <span key={part.field} className={MIX_COLOURS[part.field]} style={{ width: `${part.percent}%` }} />
          ))}
        </div>
      )}
      <ul className="flex flex-col gap-3">
        {parts.map((part) => (
          <li key={part.field} className="flex flex-col gap-1.5">
            <div className="flex items-center gap-2 text-[15px]">
              {stacked && <span aria-hidden className={clsx('size-2.5 rounded-full', MIX_COLOURS[part.field])} />}
              <span className="flex-1 text-ink-muted">{part.label}</span>
              <span className="font-semibold tabular-nums">{formatRupiah(part.amount)}</span>
              <span className="w-12 text-right tabular-nums text-ink-muted">{part.percent}%</span>
            </div>
            {!stacked && (
              <div aria-hidden className="h-2 overflow-hidden rounded-full bg-line">
                <span className={clsx('block h-full', MIX_COLOURS[part.field])} style={{ width: `${part.percent}%` }} />
              </div>
            )}
          </li>
        ))}
      </ul>
    </section>
  );
}

function Revenue({ report, children }: { report: Report; children?: ReactNode }) {
  return (
    <section className={`${cardClass} px-4 py-4`}>
      <p className="text-sm font-medium text-ink-muted">{t('reports.revenue')}</p>
      <p className="text-[28px] font-bold tracking-tight tabular-nums">{formatRupiah(takings(report.totals))}</p>
      {children}
    </section>
  );
}

function CashierTable({ report }: { report: Report }) {
  const employees = report.employees ?? [];
  if (employees.length === 0) return null;
  return (
    <section className="flex flex-col gap-2">
      <h2 className="text-lg font-semibold">{t('reports.perEmployee')}</h2>
      <div className={cardClass}>
        <table className="w-full text-[15px]">
          <thead className="bg-surface-muted text-left text-sm text-ink-muted">
            <tr>
              <th className="px-4 py-2.5 font-medium">{t('reports.column.cashier')}</th>
              <th className="px-4 py-2.5 text-right font-medium">{t('reports.column.count')}</th>
              <th className="px-4 py-2.5 text-right font-medium">{t('reports.column.amount')}</th>
            </tr>
          </thead>
          <tbody className="divide-y divide-line">
            {employees.map((employee, index) => (
              <tr key={`${employee.employeeId}-${index}`}>
                <td className="px-4 py-3">{employeeName(employee)}</td>
                <td className="px-4 py-3 text-right tabular-nums">{typeof employee.count === 'number' ? employee.count : 0}</td>
                <td className="px-4 py-3 text-right font-semibold tabular-nums">{formatRupiah(takings(employee))}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}

export function TransactionsReport({ report }: { report: Report }) {
  const { mode } = useFrame();
  if (mode === 'mobile') {
    const columns = weekColumns(report);
    return (
      <>
        <Revenue report={report} />
        {columns.length > 0 && (
          <section className={`${cardClass} px-4 py-4`}>
            <h2 className="text-base font-semibold">{t('reports.chart')}</h2>
            <BarColumns label={t('reports.chart')} columns={columns} className="mt-4" />
          </section>
        )}
        <Mix report={report} stacked={false} />
      </>
    );
  }
  return (
    <>
      <div className="grid gap-4 lg:grid-cols-[minmax(0,3fr)_minmax(0,2fr)]">
        <Revenue report={report}>
          <Chart report={report} />
        </Revenue>
        <Mix report={report} stacked />
      </div>
      <CashierTable report={report} />
    </>
  );
}
