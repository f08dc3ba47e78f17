// The branches as rows (phone and rail frames) or as the desk's cards
// (sidebar frame): active ones first, archived ones under "Diarsipkan".
import { useQuery } from '@tanstack/react-query';
import { Link } from '@tanstack/react-router';
import clsx from 'clsx';
import { MapPin } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { TONE_CLASSES } from '../../core/tones';
import { EmptyState } from '../../core/ui/empty-state';
import { ErrorState } from '../../core/ui/error-state';
import { SkeletonRows } from '../../core/ui/skeleton';
import { cardClass, rowClass } from '../../core/ui/styles';
import { TonePill } from '../../core/ui/tone-pill';
import { branchListQuery, type Branch } from './api';
import { splitByActive, warnsMissingPin } from './list-rules';
import { shortZoneName } from './zones';

type Look = 'rows' | 'cards';

/** The list in its loading, failed, empty and filled states. */
export function BranchList({ look, selectedId }: { look: Look; selectedId?: string }) {
  const list = useQuery(branchListQuery);
  if (list.isPending) return <SkeletonRows count={2} />;
  if (list.isError) return <ErrorState message={t('branches.loadFailed')} onRetry={() => void list.refetch()} />;
  if (list.data.length === 0) return <EmptyState icon={MapPin} title={t('branches.empty')} />;
  const { active, archived } = splitByActive(list.data);
  return (
    <div className="flex flex-col gap-4">
      <BranchGroup branches={active} look={look} selectedId={selectedId} />
      {archived.length > 0 && (
        <section className="flex flex-col gap-2">
          <h2 className="px-1 text-sm font-semibold text-ink-muted">{t('branches.archived')}</h2>
          <BranchGroup branches={archived} look={look} selectedId={selectedId} />
        </section>
      )}
    </div>
  );
}

function BranchGroup({ branches, look, selectedId }: { branches: Branch[]; look: Look; selectedId: string | undefined }) {
  if (branches.length === 0) return null;
  return (
    <ul className={clsx(cardClass, 'divide-y divide-line')}>
      {branches.map((branch) => (
        <li key={branch.id}>
          {look === 'rows' ? <BranchRow branch={branch} /> : <BranchCard branch={branch} selected={branch.id === selectedId} />}
        </li>
      ))}
    </ul>
  );
}

function PinWarning() {
  return <span className={TONE_CLASSES.warning.text}>{t('branches.pinEmpty')}</span>;
}

function BranchRow({ branch }: { branch: Branch }) {
  return (
    <Link to="/branches/$branchId" params={{ branchId: branch.id }} className={rowClass}>
      <span
        className={clsx(
          'grid size-9 shrink-0 place-items-center rounded-full',
          branch.isActive ? TONE_CLASSES.primary.pill : TONE_CLASSES.neutral.pill,
        )}
      >
        <MapPin aria-hidden className="size-4" />
      </span>
      <span className="flex min-w-0 flex-1 flex-col">
        <span className={clsx('truncate text-[15px] font-medium', branch.isActive ? 'text-ink' : 'text-ink-muted')}>{branch.name}</span>
        <span className="truncate text-[13px] text-ink-muted">
          {warnsMissingPin(branch) ? (
            <PinWarning />
          ) : (
            [shortZoneName(branch.timezone), t('branches.radius', { meters: branch.geofenceRadiusM })].join(' · ')
          )}
        </span>
      </span>
    </Link>
  );
}

function BranchCard({ branch, selected }: { branch: Branch; selected: boolean }) {
  return (
    <Link
      to="/branches/$branchId"
      params={{ branchId: branch.id }}
      aria-current={selected ? 'page' : undefined}
      className={clsx(rowClass, selected && 'bg-primary-soft hover:bg-primary-soft')}
    >
      <span className="flex min-w-0 flex-1 flex-col">
        <span className="flex items-center gap-2">
          <span className={clsx('truncate text-[15px] font-medium', branch.isActive ? 'text-ink' : 'text-ink-muted')}>{branch.name}</span>
          {!branch.isActive && <TonePill tone="neutral">{t('branches.archived')}</TonePill>}
        </span>
        <span className="truncate text-[13px] text-ink-muted">{warnsMissingPin(branch) ? <PinWarning /> : branch.timezone}</span>
      </span>
    </Link>
  );
}
