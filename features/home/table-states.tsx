// The record tables the desks share: their frame, a record's link, and the
// states in their place: loading, failed, empty.
import type { ReactNode } from 'react';
import { t } from '../../core/catalogue/translate';
import { PathLink } from '../../core/frame/path-link';
import { focusRing } from '../../core/ui/styles';

export function TableMessage({ kind, text }: { kind: 'loading' | 'error' | 'empty'; text?: string }) {
  if (kind === 'loading') {
    return (
      <p role="status" className="px-4 pb-4 text-sm text-ink-muted">
        {t('common.loading')}
      </p>
    );
  }
  if (kind === 'error') {
    return (
      <p role="alert" className="px-4 pb-4 text-sm text-danger">
        {t('common.errorDescription')}
      </p>
    );
  }
  return <p className="px-4 pb-4 text-sm text-ink-muted">{text}</p>;
}

const thClass = 'px-4 py-2 text-left text-xs font-semibold tracking-wide text-ink-muted uppercase';
export const tdClass = 'px-4 py-2.5 align-middle';

/** A table with the given column headings over `rows` (its `tr` elements). */
export function DeskTable({ headings, rows }: { headings: string[]; rows: ReactNode }) {
  return (
    <table className="w-full border-t border-line text-sm">
      <thead>
        <tr>
          {headings.map((heading) => (
            <th key={heading} scope="col" className={thClass}>
              {heading}
            </th>
          ))}
        </tr>
      </thead>
      <tbody className="divide-y divide-line border-t border-line">{rows}</tbody>
    </table>
  );
}

/** A link to an attendance record's screen. */
export function RecordLink({ recordId, children }: { recordId: string; children: ReactNode }) {
  return (
    <PathLink to={`/attendance/${encodeURIComponent(recordId)}`} className={`rounded-sm text-primary hover:underline ${focusRing}`}>
      {children}
    </PathLink>
  );
}
