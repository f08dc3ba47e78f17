// "Pratinjau aturan": what a clock-in at the branch would get right now by
// its saved rule.
import { useQuery } from '@tanstack/react-query';
import { t } from '../../core/catalogue/translate';
import { formatDate, shortTime } from '../../core/datetime';
import { cardClass } from '../../core/ui/styles';
import { reasonLabel, statusLabel } from '../attendance/evaluation';
import { rulePreviewQuery } from './api';

export function RulePreview({ branchId }: { branchId: string }) {
  const preview = useQuery(rulePreviewQuery(branchId));
  return (
    <section aria-labelledby="rule-preview" className="flex flex-col gap-2">
      <h2 id="rule-preview" className="px-1 text-base font-semibold text-ink">
        {t('branches.preview.title')}
      </h2>
      <div className={cardClass}>
        {preview.isPending ? (
          <p role="status" className="px-4 py-3 text-sm text-ink-muted">
            {t('common.loading')}
          </p>
        ) : preview.isError ? (
          <p role="alert" className="px-4 py-3 text-sm text-danger">
            {t('branches.preview.failed')}
          </p>
        ) : (
          <dl className="divide-y divide-line">
            <PreviewRow label={t('branches.preview.localTime')} value={`${formatDate(preview.data.localDate)} ${shortTime(preview.data.localTime)}`} />
            <PreviewRow
              label={t('branches.preview.status')}
              value={t('branches.preview.statusValue', { status: statusLabel(preview.data.status), reason: reasonLabel(preview.data.reason) })}
            />
            <PreviewRow label={t('branches.preview.score')} value={String(preview.data.score)} />
            <PreviewRow
              label={t('branches.preview.meal')}
              value={preview.data.mealEligible ? t('branches.preview.eligible') : t('branches.preview.notEligible')}
            />
          </dl>
        )}
      </div>
    </section>
  );
}

function PreviewRow({ label, value }: { label: string; value: string }) {
  return (
    <div className="flex min-h-12 items-center justify-between gap-4 px-4 py-2.5">
      <dt className="text-sm text-ink-muted">{label}</dt>
      <dd className="tabular text-right text-[15px] font-medium text-ink">{value}</dd>
    </div>
  );
}
