// The owner's home in the sidebar frame: the day's tiles, what waits, the
// week's takings, the month, its pay period and who has not clocked in yet.
import { useQuery } from '@tanstack/react-query';
import { t } from '../../core/catalogue/translate';
import { Avatar } from '../../core/frame/avatar';
import { PathLink } from '../../core/frame/path-link';
import { formatRupiah } from '../../core/money';
import { StatTile } from '../../core/ui/stat-tile';
import { rowClass } from '../../core/ui/styles';
import type { Employee } from '../employees/api';
import { dayQuery } from '../transactions/api';
import { takingsTotal } from './home-figures';
import { useTeamToday, type HomeContext } from './home-data';
import { teamTiles, TeamTileView } from './attendance-board';
import { MonthPayroll, MonthSummary } from './month-summary';
import { NeedAction } from './need-action';
import { HomeSection } from './home-section';
import { TakingsChart } from './takings-chart';

function TakingsTile({ home }: { home: HomeContext }) {
  const day = useQuery(dayQuery(home.date));
  const value = day.isError ? '—' : formatRupiah(takingsTotal(day.data?.summary));
  return <StatTile label={t('desktop.owner.takingsToday')} value={value} loading={day.isPending} />;
}

export function NotYetListView({ people }: { people: readonly Employee[] }) {
  return (
    <HomeSection title={t('desktop.owner.notYet')}>
      {people.length === 0 ? (
        <p className="px-4 pb-4 text-sm text-ink-muted">{t('desktop.owner.allIn')}</p>
      ) : (
        <ul className="divide-y divide-line border-t border-line">
          {people.map((person) => (
            <li key={person.id}>
              <PathLink to={`/employees/${encodeURIComponent(person.id)}`} className={rowClass}>
                <Avatar name={person.displayName} tone="soft" size="sm" />
                <span className="flex min-w-0 flex-1 flex-col">
                  <span className="truncate font-medium">{person.displayName}</span>
                  {person.branch ? <span className="truncate text-sm text-ink-muted">{person.branch.name}</span> : null}
                </span>
              </PathLink>
            </li>
          ))}
        </ul>
      )}
    </HomeSection>
  );
}

export function OwnerDesk({ home }: { home: HomeContext }) {
  const { rights } = home;
  const team = useTeamToday(home);
  const ready = team.state === 'ready';
  return (
    <div className="flex flex-col gap-6">
      <div className="grid grid-cols-2 gap-4 xl:grid-cols-4">
        {rights.viewAll
          ? teamTiles(ready ? team.counts : { present: 0, late: 0, notYet: 0, activeStaff: 0 }, { presentOfStaff: rights.employees }).map((tile) => (
              <TeamTileView key={tile.status} tile={team.state === 'error' ? { ...tile, value: '—' } : tile} route={rights.teamRoute} loading={team.state === 'loading'} />
            ))
          : null}
        {rights.transactions ? <TakingsTile home={home} /> : null}
      </div>
      <div className="grid items-start gap-6 lg:grid-cols-[minmax(0,1fr)_360px]">
        <div className="flex min-w-0 flex-col gap-6">
          <NeedAction home={home} />
          <TakingsChart home={home} />
        </div>
        <div className="flex min-w-0 flex-col gap-6">
          <MonthSummary home={home} />
          <MonthPayroll home={home} button />
          {rights.viewAll && rights.employees && ready ? <NotYetListView people={team.notYet} /> : null}
        </div>
      </div>
    </div>
  );
}
