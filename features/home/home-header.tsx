// The top of the home screen in the phone and rail frames: the home date, the
// organization's or the person's name, the bell and (phone only) the avatar.
import { formatWeekdayLong } from '../../core/datetime';
import { t } from '../../core/catalogue/translate';
import { Avatar } from '../../core/frame/avatar';
import { NotificationBell } from '../../core/frame/notification-bell';
import { PathLink } from '../../core/frame/path-link';
import { avatarTone, shownName } from '../../core/frame/person';
import { activeMembership } from '../../core/me';
import { focusRing } from '../../core/ui/styles';
import type { HomeContext } from './home-data';

export function HomeHeader({ home, withAvatar }: { home: HomeContext; withAvatar: boolean }) {
  const { me, rights, date } = home;
  const title = rights.persona === 'admin' ? activeMembership(me)?.organization.name || t('app.name') : shownName(me);
  return (
    <header className="flex min-h-14 items-center gap-2">
      <div className="min-w-0 flex-1">
        <p className="truncate text-sm font-medium text-ink-muted">{formatWeekdayLong(date)}</p>
        <h1 className="truncate text-2xl leading-tight font-bold tracking-tight">{title}</h1>
      </div>
      <NotificationBell />
      {withAvatar ? (
        <PathLink to="/profile" aria-label={t('nav.account')} className={`rounded-full ${focusRing}`}>
          <Avatar name={me.profile.displayName} tone={avatarTone(me)} />
        </PathLink>
      ) : null}
    </header>
  );
}
