// One audit entry: who, what, when and why, and its snapshots. Loaded only
// while it is open.
import { useQuery } from '@tanstack/react-query';
import { t } from '../../core/catalogue/translate';
import { formatDateTime } from '../../core/datetime';
import { useFrame } from '../../core/frame/frame-context';
import { failureText } from '../../core/http';
import { Button } from '../../core/ui/button';
import { SheetOrDialog } from '../../core/ui/sheet-or-dialog';
import { auditDetailQuery, type AuditDetail, type JsonValue } from './api';
import { actionLabel, snapshotText } from './audit-rules';

export interface AuditDetailDialogProps {
  /** The open entry; null while the dialog is closed. */
  entryId: string | null;
  /** The organization's zone, for "Waktu". */
  zone: string;
  onClose: () => void;
}

function Snapshot({ title, value }: { title: string; value: JsonValue | undefined }) {
  const text = snapshotText(value);
  return (
    <section className="flex flex-col gap-1.5">
      <h3 className="text-sm font-semibold">{title}</h3>
      {text === undefined ? (
        <p className="text-sm text-ink-muted">{t('audit.noSnapshot')}</p>
      ) : (
        <pre className="max-h-60 overflow-auto rounded-xl bg-surface-muted p-3 font-mono text-xs whitespace-pre">{text}</pre>
      )}
    </section>
  );
}

function DetailFacts({ log, zone }: { log: AuditDetail; zone: string }) {
  const facts: Array<[string, string]> = [
    [t('audit.actor'), log.actorDisplayName ?? log.actorUserId ?? t('common.emptyValue')],
    [t('audit.entity'), `${log.entityType} · ${log.entityId ?? t('common.emptyValue')}`],
    [t('audit.time'), formatDateTime(log.createdAt, zone || undefined)],
  ];
  if (log.reason) facts.push([t('audit.reason'), log.reason]);
  return (
    <div className="flex flex-col gap-4">
      <dl className="grid grid-cols-[auto_1fr] gap-x-4 gap-y-2 text-sm">
        {facts.map(([term, value]) => (
          <div key={term} className="contents">
            <dt className="text-ink-muted">{term}</dt>
            <dd className="min-w-0 break-words">{value}</dd>
          </div>
        ))}
      </dl>
      <Snapshot title={t('audit.before')} value={log.before} />
      <Snapshot title={t('audit.after')} value={log.after} />
      <Snapshot title={t('audit.metadata')} value={log.metadata} />
    </div>
  );
}

export function AuditDetailDialog({ entryId, zone, onClose }: AuditDetailDialogProps) {
  const { mode } = useFrame();
  const detail = useQuery({ ...auditDetailQuery(entryId ?? ''), enabled: entryId !== null });
  let body;
  if (detail.isPending) body = <p role="status" className="text-sm text-ink-muted">{t('common.loading')}</p>;
  else if (detail.isError) body = <p role="alert" className="text-sm text-danger">{failureText(detail.error, t('audit.loadFailed'))}</p>;
  else body = <DetailFacts log={detail.data} zone={zone} />;
  return (
    <SheetOrDialog
      open={entryId !== null}
      onOpenChange={(open) => {
        if (!open) onClose();
      }}
      title={detail.data ? actionLabel(detail.data.action) : t('audit.detail')}
      variant={mode === 'mobile' ? 'sheet' : 'dialog'}
    >
      <div className="flex max-h-[70vh] flex-col gap-4 overflow-y-auto px-1">
        {body}
        <Button variant="outline" onClick={onClose}>
          {t('audit.closeDetail')}
        </Button>
      </div>
    </SheetOrDialog>
  );
}
