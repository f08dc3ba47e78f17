// The evidence of one attendance record (its selfies, the position verdicts
// and flags), with what a reviewer may do to it: mark it reviewed, correct
// it, and read the corrections made so far. The record screen shows it, and
// so does the attendance desk's panel.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { formatWeekdayDayMonth, formatWeekdayShort } from '../../core/datetime';
import { useFrame } from '../../core/frame/frame-context';
import { HeaderBadge, useScreenTitle } from '../../core/frame/screen';
import { failureText } from '../../core/http';
import type { Me } from '../../core/me';
import { Button } from '../../core/ui/button';
import { PageSkeleton } from '../../core/ui/skeleton';
import { cardClass } from '../../core/ui/styles';
import { TonePill } from '../../core/ui/tone-pill';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { branchQuery } from '../branches/api';
import type { AttendanceRecord } from './api';
import { AttendanceStatusPill } from './attendance-status-pill';
import { CorrectionForm } from './correction-form';
import { dayTime } from './day-format';
import { afterMarkReviewed, markReviewed, recordDetailQuery, type Adjustment } from './record-api';
import {
  adjustmentByline,
  adjustmentTitle,
  evidenceRows,
  offersMarkReviewed,
  recordLoadFailure,
  recordRights,
  recordVariant,
  type RecordVariant,
} from './record-rules';
import { SelfieTile } from './selfie-tile';

function Evidence({ record, variant, zone, showStatus }: { record: AttendanceRecord; variant: RecordVariant; zone: string; showStatus: boolean }) {
  return (
    <section className={`${cardClass} flex flex-col gap-4 p-4`} aria-label={t('attendance.record.evidence')}>
      <div className="flex gap-3">
        <SelfieTile
          recordId={record.id}
          kind="clock_in"
          exists={record.clockInHasSelfie}
          label={t('attendance.tileIn')}
          description={t('attendance.record.selfieIn')}
          time={dayTime(record.clockInAt, zone, record.localDate)}
        />
        <SelfieTile
          recordId={record.id}
          kind="clock_out"
          exists={record.clockOutHasSelfie}
          label={t('attendance.tileOut')}
          description={t('attendance.record.selfieOut')}
          time={dayTime(record.clockOutAt, zone, record.localDate)}
        />
      </div>
      <dl className="divide-y divide-line text-sm">
        {evidenceRows(record, variant, showStatus).map((row) => (
          <div key={row.key} className="flex min-h-10 items-center justify-between gap-4 py-2">
            <dt className="text-ink-muted">{row.label}</dt>
            <dd className={row.warning ? 'text-right font-medium text-warning' : 'text-right font-medium'}>
              {row.key === 'status' ? <AttendanceStatusPill status={record.status} /> : row.text}
            </dd>
          </div>
        ))}
      </dl>
    </section>
  );
}

function AdjustmentHistory({ adjustments, zone }: { adjustments: readonly Adjustment[]; zone: string }) {
  const title = t('attendance.record.history.title');
  if (adjustments.length === 0) {
    return (
      <section className={`${cardClass} flex min-h-12 items-center justify-between gap-4 px-4 py-3 text-sm`} aria-label={title}>
        <h2 className="font-semibold">{title}</h2>
        <span className="text-ink-muted">{t('attendance.record.history.none')}</span>
      </section>
    );
  }
  return (
    <section aria-labelledby="adjustments-title" className="flex flex-col gap-2">
      <h2 id="adjustments-title" className="text-sm font-semibold text-ink-muted">
        {title}
      </h2>
      <ul className={`${cardClass} divide-y divide-line`}>
        {adjustments.map((adjustment) => (
          <li key={adjustment.id} className="flex flex-col gap-0.5 px-4 py-3">
            <span className="font-semibold">{adjustmentTitle(adjustment, zone || undefined)}</span>
            <span className="text-sm text-ink-muted">{adjustmentByline(adjustment, zone || undefined)}</span>
          </li>
        ))}
      </ul>
    </section>
  );
}

function Heading({ record, variant, inFrame, pill }: { record: AttendanceRecord; variant: RecordVariant; inFrame: boolean; pill: React.ReactNode }) {
  const title = variant === 'self' ? formatWeekdayDayMonth(record.localDate) : record.employeeDisplayName;
  const subtitle = variant === 'team' ? formatWeekdayShort(record.localDate) : undefined;
  useScreenTitle(inFrame ? title : undefined, subtitle);
  if (inFrame) return pill ? <HeaderBadgeOrBody pill={pill} /> : null;
  return (
    <div className="flex items-center justify-between gap-3">
      <div className="min-w-0">
        <h2 className="truncate text-lg font-bold">{title}</h2>
        {subtitle ? <p className="text-sm text-ink-muted">{subtitle}</p> : null}
      </div>
      {pill}
    </div>
  );
}

/** The pill sits beside the frame's title where the header has a badge slot, else atop the screen. */
function HeaderBadgeOrBody({ pill }: { pill: React.ReactNode }) {
  const { badgeArea } = useFrame();
  return badgeArea ? <HeaderBadge>{pill}</HeaderBadge> : <div className="flex justify-end">{pill}</div>;
}

export interface RecordViewProps {
  recordId: string;
  me: Me;
  /** The heading goes to the frame's header (the record screen); the desk's panel draws its own. */
  headingInFrame?: boolean;
}

export function RecordView({ recordId, me, headingInFrame = true }: RecordViewProps) {
  const client = useQueryClient();
  const detail = useQuery(recordDetailQuery(recordId));
  const record = detail.data?.record;
  const branch = useQuery({ ...branchQuery(record?.branchId ?? ''), enabled: Boolean(record?.branchId) });
  const latch = useBusyLatch();

  if (detail.isPending) return <PageSkeleton />;
  if (!detail.data || !record) return <p className="py-8 text-center text-[15px] text-ink">{recordLoadFailure(detail.error)}</p>;

  const { adjustments, timezone } = detail.data;
  const zone = timezone || branch.data?.timezone || '';
  const variant = recordVariant(me, record);
  const rights = recordRights(me, record);
  const pill = record.needsReview ? (
    <TonePill tone="warning">{t('attendance.record.needsReview')}</TonePill>
  ) : variant === 'team' ? (
    <AttendanceStatusPill status={record.status} />
  ) : null;
  const showStatus = variant === 'self' || (record.needsReview && !rights.mayCorrect);

  const markAsReviewed = () =>
    void latch.run(async () => {
      try {
        await markReviewed(record.id);
      } catch (error) {
        toast.error(failureText(error, t('attendance.record.markReviewedFailed')));
        return;
      }
      await afterMarkReviewed(client, record.id);
      toast.success(t('attendance.record.markedReviewed'));
    });

  return (
    <div className="flex flex-col gap-4">
      <Heading record={record} variant={variant} inFrame={headingInFrame} pill={pill} />
      <Evidence record={record} variant={variant} zone={zone} showStatus={showStatus} />
      {offersMarkReviewed(record, rights) ? (
        <Button variant="outline" className="w-full" disabled={latch.busy} onClick={markAsReviewed}>
          {t('attendance.record.markReviewed')}
        </Button>
      ) : null}
      {rights.mayCorrect ? (
        zone ? (
          <CorrectionForm
            key={record.id}
            record={record}
            zone={zone}
            windows={branch.data?.rule?.windows ?? []}
            mayMarkGpsValid={rights.mayMarkGpsValid}
          />
        ) : (
          <p className="text-sm text-ink-muted">{t('common.errorDescription')}</p>
        )
      ) : null}
      <AdjustmentHistory adjustments={adjustments} zone={zone} />
    </div>
  );
}
