// The wide desktop frame: a full navigation column and a header bar.
import clsx from 'clsx';
import { Plus } from 'lucide-react';
import type { ReactNode } from 'react';
import { activeMembership } from '../me';
import { t } from '../catalogue/translate';
import type { NavEntry, NavKey } from '../navigation';
import { Avatar } from './avatar';
import { BackControl } from './back-control';
import { Content, FrameMain } from './content';
import type { FrameView } from './frame-view';
import { navIcons, navLabel } from './nav-items';
import { NotificationBell } from './notification-bell';
import { PathLink } from './path-link';
import { avatarTone, shownName } from './person';
import { focusRing } from '../ui/styles';

function SidebarLink({ entry, active }: { entry: NavEntry; active: NavKey | null }) {
  const Icon = navIcons[entry.key];
  const current = entry.key === active;
  return (
    <li>
      <PathLink
        to={entry.path ?? '/'}
        aria-current={current ? 'page' : undefined}
        className={clsx(
          'flex h-10 items-center gap-3 rounded-lg px-3 text-sm transition-colors',
          focusRing,
          'focus-visible:ring-offset-surface',
          current ? 'bg-primary-soft font-semibold text-primary' : 'font-medium text-ink-muted hover:bg-surface-muted hover:text-ink',
        )}
      >
        <Icon aria-hidden className="size-[18px] shrink-0" strokeWidth={current ? 2.25 : 2} />
        <span className="truncate">{navLabel(entry.key)}</span>
      </PathLink>
    </li>
  );
}

export function SidebarFrame({ view, children }: { view: FrameView; children: ReactNode }) {
  const { me, active } = view;
  const organization = activeMembership(me)?.organization.name;
  return (
    <div className="flex h-full bg-canvas text-ink">
      <aside className="flex w-[248px] shrink-0 flex-col border-r border-line bg-surface">
        <div className="flex h-16 items-center gap-2.5 px-5">
          <img src="/favicon.svg" alt="" width={28} height={28} className="rounded-lg" />
          <span className="text-[17px] font-bold tracking-tight">{t('app.name')}</span>
        </div>
        {view.quickCreate.length > 0 ? (
          <div className="px-4 pb-3">
            <button
              type="button"
              onClick={view.openQuickCreate}
              className={`flex h-11 w-full items-center justify-center gap-2 rounded-xl bg-primary font-semibold text-primary-ink shadow-sm transition hover:brightness-110 ${focusRing} focus-visible:ring-offset-surface`}
            >
              <Plus aria-hidden className="size-5" strokeWidth={2.5} />
              {t('nav.catat')}
            </button>
          </div>
        ) : null}
        <nav aria-label={t('nav.mainNavigation')} className="flex-1 overflow-y-auto px-3 pb-3">
          <ul className="flex flex-col gap-0.5">
            {view.wideMainList.map((entry) => (
              <SidebarLink key={entry.key} entry={entry} active={active} />
            ))}
          </ul>
          {view.settingsGroup.length > 0 ? (
            <>
              <h2 className="mt-6 mb-1.5 px-3 text-[11px] font-semibold tracking-wider text-ink-faint uppercase">
                {t('settingsNav.heading')}
              </h2>
              <ul className="flex flex-col gap-0.5">
                {view.settingsGroup.map((entry) => (
                  <SidebarLink key={entry.key} entry={entry} active={active} />
                ))}
              </ul>
            </>
          ) : null}
          <ul className="mt-6 flex flex-col gap-0.5 border-t border-line pt-3">
            <SidebarLink entry={view.more} active={active} />
          </ul>
        </nav>
        <div className="border-t border-line p-3">
          <PathLink
            to="/profile"
            aria-current={view.path === '/profile' ? 'page' : undefined}
            className={clsx(
              'flex items-center gap-3 rounded-xl p-2 transition-colors hover:bg-surface-muted',
              focusRing,
              'focus-visible:ring-offset-surface',
              view.path === '/profile' && 'bg-surface-muted',
            )}
          >
            <Avatar name={me.profile.displayName} tone={avatarTone(me)} size="sm" />
            <span className="min-w-0 flex-1">
              <span className="block truncate text-sm font-semibold">{shownName(me)}</span>{' '}
              {organization ? <span className="block truncate text-xs text-ink-muted">{organization}</span> : null}
            </span>
          </PathLink>
        </div>
      </aside>
      <div className="flex min-w-0 flex-1 flex-col">
        <header className="flex h-16 shrink-0 items-center gap-3 border-b border-line bg-canvas/85 px-8 backdrop-blur">
          {view.tabRoot ? null : <BackControl path={view.path} to={view.backTo} />}
          <div className="min-w-0">
            <h1 className="truncate text-lg leading-tight font-semibold tracking-tight">{view.title}</h1>
            {view.subtitle ? <p className="truncate text-xs text-ink-muted">{view.subtitle}</p> : null}
          </div>
          <div ref={view.setBadgeArea} className="flex items-center gap-2 empty:hidden" />
          <div className="flex-1" />
          <div ref={view.setActionArea} className="flex items-center gap-2 empty:hidden" />
          <NotificationBell />
        </header>
        <FrameMain path={view.path} className="min-h-0 flex-1 overflow-y-auto">
          <Content width={view.contentWidth}>{children}</Content>
        </FrameMain>
      </div>
    </div>
  );
}
