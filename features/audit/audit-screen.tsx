// "Riwayat perubahan": the organization's audit entries by action and date
// range; a row opens the entry. Days and times are the organization's.
import { useQuery } from '@tanstack/react-query';
import { History } from 'lucide-react';
import { useRef, useState } from 'react';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { formatDateRange } from '../../core/datetime';
import { Screen } from '../../core/frame/screen';
import { failureText } from '../../core/http';
import { activeMembership } from '../../core/me';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { EmptyState } from '../../core/ui/empty-state';
import { ErrorState } from '../../core/ui/error-state';
import { Field } from '../../core/ui/field';
import { Select } from '../../core/ui/select';
import { SkeletonRows } from '../../core/ui/skeleton';
import { cardClass, rowClass } from '../../core/ui/styles';
import { TextInput } from '../../core/ui/text-input';
import { auditListQuery, type AuditEntry } from './api';
import { AuditDetailDialog } from './audit-detail-dialog';
import {
  actionLabel,
  AUDIT_RANGES,
  auditParams,
  auditTimeLabel,
  auditToday,
  initialAuditFilter,
  initialAuditParams,
  type AuditFilter,
  type AuditParams,
  type AuditRange,
} from './audit-rules';
import { audit } from './texts';

const actionOptions = [
  { value: '', label: t('audit.allActions') },
  ...Object.keys(audit.actions).map((key) => ({ value: key, label: actionLabel(key) })),
];

const rangeOptions = AUDIT_RANGES.map((range) => ({
  value: range,
  label: range === 'custom' ? t('audit.customRange') : t('audit.rangeDays', { days: Number(range) }),
}));

function EntryRow({ entry, zone, onOpen }: { entry: AuditEntry; zone: string; onOpen: () => void }) {
  return (
    <li>
      <button type="button" className={rowClass} onClick={onOpen}>
        <span className="flex min-w-0 flex-1 flex-col">
          <span className="font-semibold break-words">{actionLabel(entry.action)}</span>
          <span className="truncate text-sm text-ink-muted">{entry.actorDisplayName ?? entry.actorUserId ?? t('common.emptyValue')}</span>
        </span>
        <span className="shrink-0 text-sm text-ink-muted tabular-nums">{auditTimeLabel(entry, zone)}</span>
      </button>
    </li>
  );
}

export function AuditScreen() {
  const me = useMe();
  const zone = activeMembership(me)?.organization.timezone ?? '';
  const [filter, setFilter] = useState<AuditFilter>(initialAuditFilter);
  const [params, setParams] = useState<AuditParams>(initialAuditParams);
  const [openEntry, setOpenEntry] = useState<string | null>(null);
  const list = useQuery(auditListQuery(params));
  // The service's today outlives the list it came with: a new range is
  // counted back from it while the next page loads.
  const serviceToday = useRef<string | undefined>(undefined);
  if (list.data?.today) serviceToday.current = list.data.today;

  const apply = (next: AuditFilter) => {
    const nextParams = auditParams(next, auditToday(serviceToday.current, zone));
    if (!nextParams) {
      toast.error(t('audit.customInvalid'));
      return;
    }
    setOpenEntry(null);
    setParams(nextParams);
  };

  const changeAction = (action: string) => {
    const next = { ...filter, action };
    setFilter(next);
    if (next.range !== 'custom') apply(next);
  };
  const changeRange = (range: AuditRange) => {
    const next = { ...filter, range };
    setFilter(next);
    if (range !== 'custom') apply(next);
  };

  let body;
  if (list.isPending) body = <SkeletonRows count={5} />;
  else if (list.isError) body = <ErrorState message={failureText(list.error, t('audit.loadFailed'))} onRetry={() => void list.refetch()} />;
  else if (list.data.logs.length === 0) body = <EmptyState icon={History} title={t('audit.empty')} />;
  else {
    body = (
      <ul aria-label={t('audit.list')} className={`${cardClass} divide-y divide-line`}>
        {list.data.logs.map((entry) => (
          <EntryRow key={entry.id} entry={entry} zone={zone} onOpen={() => setOpenEntry(entry.id)} />
        ))}
      </ul>
    );
  }

  return (
    <Screen title={t('audit.title')}>
      <div className="mb-4 flex flex-col gap-3">
        <div className="grid grid-cols-2 gap-3">
          <Field label={t('audit.actionLabel')} className="min-w-0">
            {(control) => <Select {...control} options={actionOptions} value={filter.action} onValueChange={changeAction} />}
          </Field>
          <Field label={t('audit.rangeLabel')} className="min-w-0">
            {(control) => <Select {...control} options={rangeOptions} value={filter.range} onValueChange={changeRange} />}
          </Field>
        </div>
        {filter.range === 'custom' ? (
          <form
            className="grid grid-cols-2 items-end gap-3 sm:grid-cols-[1fr_1fr_auto]"
            onSubmit={(event) => {
              event.preventDefault();
              apply(filter);
            }}
          >
            <Field label={t('audit.from')} className="min-w-0">
              {(control) => <TextInput {...control} type="date" value={filter.from} onChange={(event) => setFilter({ ...filter, from: event.target.value })} />}
            </Field>
            <Field label={t('audit.to')} className="min-w-0">
              {(control) => <TextInput {...control} type="date" value={filter.to} onChange={(event) => setFilter({ ...filter, to: event.target.value })} />}
            </Field>
            <Button type="submit" className="col-span-2 sm:col-span-1">
              {t('audit.apply')}
            </Button>
          </form>
        ) : null}
      </div>
      {body}
      {list.isSuccess ? <p className="mt-3 text-sm text-ink-muted">{formatDateRange(list.data.from, list.data.to)}</p> : null}
      <AuditDetailDialog entryId={openEntry} zone={zone} onClose={() => setOpenEntry(null)} />
    </Screen>
  );
}
