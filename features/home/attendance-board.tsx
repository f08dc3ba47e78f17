// The team's day in three tiles: present, late and not yet, each leading to
// the team list filtered to it when the team route is the employee list.
import { t } from '../../core/catalogue/translate';
import { StatTile } from '../../core/ui/stat-tile';
import type { Tone } from '../../core/tones';
import { tileLink, type HomeRights, type TeamCounts, type TileStatus } from './home-figures';
import { useTeamToday, type HomeContext, type TeamToday } from './home-data';
import { BlockFailure, HomeSection, SectionLink } from './home-section';

export interface TeamTile {
  status: TileStatus;
  label: string;
  tone: Tone;
  value: string;
}

/** The three tiles of the team's day; the present tile may read "x / y". */
export function teamTiles(counts: TeamCounts, { notYetTone = 'neutral', presentOfStaff = false }: { notYetTone?: Tone; presentOfStaff?: boolean } = {}): TeamTile[] {
  return [
    { status: 'present', label: t('home.board.present'), tone: 'success', value: presentOfStaff ? `${counts.present} / ${counts.activeStaff}` : String(counts.present) },
    { status: 'late', label: t('home.board.late'), tone: 'warning', value: String(counts.late) },
    { status: 'not_yet', label: t('home.board.notYet'), tone: notYetTone, value: String(counts.notYet) },
  ];
}

/** One tile of the team's day, a link when the team list can be filtered to it. */
export function TeamTileView({ tile, route, loading = false, compact = false }: { tile: TeamTile; route: HomeRights['teamRoute']; loading?: boolean; compact?: boolean }) {
  const link = tileLink(route, tile.status);
  return (
    <StatTile
      label={tile.label}
      value={tile.value}
      tone={tile.tone}
      loading={loading}
      compact={compact}
      link={link ? { ...link, label: t('home.board.tileLink', { label: tile.label, count: tile.value }) } : undefined}
    />
  );
}

export function AttendanceBoardView({ team, rights, title }: { team: TeamToday; rights: HomeRights; title: string }) {
  const route = rights.teamRoute;
  return (
    <HomeSection title={title} action={route ? <SectionLink to={route}>{t('home.board.seeTeam')}</SectionLink> : null}>
      {team.state === 'error' ? (
        <BlockFailure text={t('common.errorDescription')} />
      ) : (
        <div className="grid grid-cols-3 gap-2 px-4 pb-4">
          {teamTiles(team.state === 'ready' ? team.counts : { present: 0, late: 0, notYet: 0, activeStaff: 0 }).map((tile) => (
            <TeamTileView key={tile.status} tile={tile} route={route} loading={team.state === 'loading'} compact />
          ))}
        </div>
      )}
    </HomeSection>
  );
}

/** "Absen hari ini" (or "Tim hari ini" for supervisors), only for principals who see everyone's attendance. */
export function AttendanceBoard({ home }: { home: HomeContext }) {
  const team = useTeamToday(home);
  if (!home.rights.viewAll) return null;
  const title = home.rights.persona === 'supervisor' ? t('home.board.teamTitle') : t('home.board.title');
  return <AttendanceBoardView team={team} rights={home.rights} title={title} />;
}
