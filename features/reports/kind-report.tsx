// The report of every kind but transactions: the headline card, the detail
// rows and one collapsible card per employee.
import { ChevronDown } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { formatDate } from '../../core/datetime';
import { useFrame } from '../../core/frame/frame-context';
import { cardClass, focusRing } from '../../core/ui/styles';
import type { Report, ReportKind } from './api';
import { detailRows, employeeCards, headlineOf, type FieldRow } from './report-layout';

function Rows({ rows }: { rows: readonly FieldRow[] }) {
  return (
    <dl className="divide-y divide-line">
      {rows.map((row) => (
        <div key={row.field} className="flex items-center justify-between gap-4 px-4 py-3 text-[15px]">
          <dt className="text-ink-muted">{row.label}</dt>
          <dd className="font-semibold tabular-nums text-ink">{row.value}</dd>
        </div>
      ))}
    </dl>
  );
}

export function KindReport({ kind, report }: { kind: Exclude<ReportKind, 'transactions'>; report: Report }) {
  const { mode } = useFrame();
  const headline = headlineOf(kind, report);
  const details = detailRows(kind, report);
  const cards = employeeCards(kind, report);
  return (
    <>
      <section className={`${cardClass} px-4 py-4`} aria-label={headline.label}>
        <p className="text-sm font-medium text-ink-muted">{headline.label}</p>
        {headline.value !== undefined && <p className="text-[28px] font-bold tracking-tight tabular-nums">{headline.value}</p>}
        {mode !== 'mobile' && (
          <p className="mt-1 text-sm text-ink-muted">
            {formatDate(report.from)} – {formatDate(report.to)}
          </p>
        )}
      </section>
      {details.length > 0 && (
        <section className={cardClass}>
          <Rows rows={details} />
        </section>
      )}
      {cards.length > 0 && (
        <section className="flex flex-col gap-2">
          <h2 className="text-lg font-semibold">{t('reports.perEmployee')}</h2>
          {cards.map((card) => (
            <details key={card.key} open={cards.length === 1} className={`${cardClass} group`}>
              <summary className={`flex cursor-pointer list-none items-center gap-3 px-4 py-3 ${focusRing} focus-visible:ring-inset focus-visible:ring-offset-0`}>
                <span className="min-w-0 flex-1 truncate font-semibold">{card.title}</span>
                {card.lead !== undefined && <span className="tabular-nums text-ink-muted">{card.lead}</span>}
                <ChevronDown aria-hidden className="size-4 text-ink-muted transition-transform group-open:rotate-180" />
              </summary>
              <div className="border-t border-line">
                <Rows rows={card.rows} />
              </div>
            </details>
          ))}
        </section>
      )}
    </>
  );
}
