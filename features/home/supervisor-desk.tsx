// The supervisor's home in the sidebar frame: the branch's clock, the team's
// tiles, chips for what waits, and today's records as a table.
import { useQuery } from '@tanstack/react-query';
import clsx from 'clsx';
import { ChevronRight } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { PathLink } from '../../core/frame/path-link';
import { CountBadge } from '../../core/ui/count-badge';
import { StatTile } from '../../core/ui/stat-tile';
import { focusRing } from '../../core/ui/styles';
import { TONE_CLASSES, type Tone } from '../../core/tones';
import { todayRecordsQuery } from '../attendance/record-api';
import { teamTiles, TeamTileView } from './attendance-board';
import { useNeedAction, useTeamToday, type HomeContext } from './home-data';
import type { NeedActionKey } from './home-figures';
import { HomeSection, SectionLink } from './home-section';
import { needActionIcons, needActionText } from './need-action';
import { TeamTable } from './team-table';

const chipTones: Partial<Record<NeedActionKey, Tone>> = { advances: 'warning', review: 'danger' };

function ActionChips({ home }: { home: HomeContext }) {
  const { state } = useNeedAction(home.rights, { reviewFirst: false });
  if (state.kind !== 'rows') return null;
  const chips = state.rows.filter((row) => chipTones[row.key] && (row.count ?? 0) > 0);
  if (chips.length === 0) return null;
  return (
    <div className="flex flex-wrap gap-2">
      {chips.map((row) => {
        const Icon = needActionIcons[row.key];
        const text = needActionText(row.key);
        return (
          <PathLink
            key={row.key}
            to={row.path}
            className={clsx('inline-flex h-10 items-center gap-2 rounded-full px-4 text-sm font-semibold', TONE_CLASSES[chipTones[row.key]!].pill, focusRing)}
          >
            <Icon aria-hidden className="size-4" />
            <span aria-hidden>{text}</span>
            <CountBadge count={row.count!} label={t('home.needAction.badge', { count: row.count!, text })} look="plain" />
            <ChevronRight aria-hidden className="size-4" />
          </PathLink>
        );
      })}
    </div>
  );
}

export function SupervisorDesk({ home }: { home: HomeContext }) {
  const { rights, snapshot, date } = home;
  const team = useTeamToday(home);
  const records = useQuery({ ...todayRecordsQuery(date), enabled: rights.viewAll && date !== '' });
  const branchTime = snapshot.data?.evaluation?.localTime?.slice(0, 5) || '—';
  return (
    <div className="flex flex-col gap-6">
      <div className="grid grid-cols-2 gap-4 xl:grid-cols-4">
        <StatTile label={t('desktop.supervisor.branchTime')} value={branchTime} tone="primary" loading={rights.snapshot && snapshot.isPending} />
        {rights.viewAll
          ? teamTiles(team.state === 'ready' ? team.counts : { present: 0, late: 0, notYet: 0, activeStaff: 0 }, { notYetTone: 'danger' }).map((tile) => (
              <TeamTileView key={tile.status} tile={team.state === 'error' ? { ...tile, value: '—' } : tile} route={rights.teamRoute} loading={team.state === 'loading'} />
            ))
          : null}
      </div>
      <ActionChips home={home} />
      {rights.viewAll ? (
        <HomeSection
          title={t('desktop.supervisor.team')}
          action={rights.teamRoute ? <SectionLink to={rights.teamRoute}>{t('desktop.supervisor.seeAll')}</SectionLink> : null}
        >
          <TeamTable records={records} zone={home.zone} linkRecords={rights.attendanceArea} />
        </HomeSection>
      ) : null}
    </div>
  );
}
