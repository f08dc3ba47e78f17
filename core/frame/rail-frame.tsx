// The medium frame: a narrow icon column beside the content, which either
// splits into list and detail, shows a tab root as it is, or nests a
// sub-screen under its own header.
import clsx from 'clsx';
import { Plus } from 'lucide-react';
import type { ReactNode } from 'react';
import { t } from '../catalogue/translate';
import type { NavEntry } from '../navigation';
import { Avatar } from './avatar';
import { BackControl } from './back-control';
import { Content, FrameMain } from './content';
import { railContent } from './frame-shape';
import type { FrameView } from './frame-view';
import { navIcons, navLabel } from './nav-items';
import { NotificationBell } from './notification-bell';
import { PathLink } from './path-link';
import { avatarTone } from './person';
import { focusRing } from '../ui/styles';

function RailLink({ entry, current }: { entry: NavEntry; current: boolean }) {
  const Icon = navIcons[entry.key];
  return (
    <li>
      <PathLink
        to={entry.path ?? '/'}
        aria-current={current ? 'page' : undefined}
        className={clsx(
          'group flex w-[72px] flex-col items-center gap-1 rounded-2xl py-2 text-[11px] leading-none transition-colors',
          focusRing,
          'focus-visible:ring-offset-surface',
          current ? 'font-semibold text-primary' : 'font-medium text-ink-muted hover:text-ink',
        )}
      >
        <span
          className={clsx(
            'grid h-8 w-12 place-items-center rounded-full transition-colors',
            current ? 'bg-primary-soft' : 'group-hover:bg-surface-muted',
          )}
        >
          <Icon aria-hidden className="size-5" strokeWidth={current ? 2.25 : 2} />
        </span>
        <span className="w-full truncate px-0.5 text-center">{navLabel(entry.key)}</span>
      </PathLink>
    </li>
  );
}

export function RailFrame({ view, wideRail, children }: { view: FrameView; wideRail: boolean; children: ReactNode }) {
  const { me, active } = view;
  const content = railContent(view.path, wideRail, view.tabRoot);
  const onProfile = view.path === '/profile';
  return (
    <div className="flex h-full bg-canvas text-ink">
      <aside className="flex w-[88px] shrink-0 flex-col items-center border-r border-line bg-surface py-4">
        {view.quickCreate.length > 0 ? (
          <button
            type="button"
            aria-label={t('nav.catat')}
            title={t('nav.catat')}
            onClick={view.openQuickCreate}
            className={`mb-4 grid size-14 place-items-center rounded-2xl bg-primary text-primary-ink shadow-md shadow-primary/25 transition hover:brightness-110 ${focusRing} focus-visible:ring-offset-surface`}
          >
            <Plus aria-hidden className="size-6" strokeWidth={2.5} />
          </button>
        ) : null}
        <nav aria-label={t('nav.mainNavigation')} className="flex min-h-0 w-full flex-1 flex-col items-center overflow-y-auto py-1">
          <ul className="flex flex-col items-center gap-1">
            {[...view.wideMainList, view.more].map((entry) => (
              <RailLink key={entry.key} entry={entry} current={entry.key === active} />
            ))}
          </ul>
        </nav>
        <PathLink
          to="/profile"
          aria-label={t('nav.account')}
          aria-current={onProfile ? 'page' : undefined}
          className={clsx('mt-3 rounded-full', focusRing, 'focus-visible:ring-offset-surface', onProfile && 'ring-2 ring-primary ring-offset-2 ring-offset-surface')}
        >
          <Avatar name={me.profile.displayName} tone={avatarTone(me)} />
        </PathLink>
      </aside>
      <FrameMain path={view.path} className="min-h-0 min-w-0 flex-1 overflow-y-auto">
        {content === 'split' ? (
          children
        ) : content === 'screen' ? (
          <Content width={view.contentWidth}>{children}</Content>
        ) : (
          <>
            <header className="sticky top-0 z-10 flex min-h-16 items-center gap-3 border-b border-line bg-canvas/85 px-6 py-2 backdrop-blur">
              <BackControl path={view.path} to={view.backTo} />
              <div className="min-w-0 flex-1">
                <h1 className="line-clamp-2 text-lg leading-tight font-semibold tracking-tight">{view.title}</h1>
                {view.subtitle ? <p className="truncate text-xs text-ink-muted">{view.subtitle}</p> : null}
              </div>
              <div ref={view.setActionArea} className="flex items-center gap-2 empty:hidden" />
              <NotificationBell />
            </header>
            <Content width={view.contentWidth}>{children}</Content>
          </>
        )}
      </FrameMain>
    </div>
  );
}
