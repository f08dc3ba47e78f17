// The phone frame: a sub-screen header where needed, the content, and the
// bottom tab bar with its raised centre tab.
import clsx from 'clsx';
import type { ReactNode } from 'react';
import { t } from '../catalogue/translate';
import type { NavEntry } from '../navigation';
import { BackControl } from './back-control';
import { Content, FrameMain } from './content';
import { hidesTabBar } from './frame-shape';
import type { FrameView } from './frame-view';
import { navIcons, navLabel } from './nav-items';
import { PathLink } from './path-link';
import { focusRing } from '../ui/styles';

function TabCell({ entry, current, onCatat }: { entry: NavEntry; current: boolean; onCatat: () => void }) {
  const Icon = navIcons[entry.key];
  const label = navLabel(entry.key);
  if (entry.centre) {
    const square = (
      <span className="grid size-[52px] place-items-center rounded-2xl bg-primary text-primary-ink shadow-lg shadow-primary/30">
        <Icon aria-hidden className="size-6" strokeWidth={2.5} />
      </span>
    );
    const centreClass = `-mt-5 flex flex-col items-center gap-1 rounded-2xl text-[11px] font-semibold text-ink ${focusRing} focus-visible:ring-offset-surface`;
    return (
      <li className="flex justify-center">
        {entry.path ? (
          <PathLink to={entry.path} aria-current={current ? 'page' : undefined} className={centreClass}>
            {square}
            <span>{label}</span>
          </PathLink>
        ) : (
          <button type="button" onClick={onCatat} aria-haspopup="dialog" className={centreClass}>
            {square}
            <span>{label}</span>
          </button>
        )}
      </li>
    );
  }
  return (
    <li className="flex justify-center">
      <PathLink
        to={entry.path ?? '/'}
        aria-current={current ? 'page' : undefined}
        className={clsx(
          'flex min-w-14 flex-col items-center gap-1 rounded-xl px-1 py-1.5 text-[11px] leading-none transition-colors',
          focusRing,
          'focus-visible:ring-offset-surface',
          current ? 'font-semibold text-primary' : 'font-medium text-ink-muted',
        )}
      >
        <Icon aria-hidden className="size-6" strokeWidth={current ? 2.25 : 1.9} />
        <span>{label}</span>
      </PathLink>
    </li>
  );
}

export function PhoneFrame({ view, children }: { view: FrameView; children: ReactNode }) {
  const showTabs = !hidesTabBar(view.path);
  return (
    <div className="flex h-full flex-col bg-canvas text-ink">
      {view.tabRoot ? (
        <div className="h-[env(safe-area-inset-top)] shrink-0" />
      ) : (
        <header className="flex min-h-14 shrink-0 items-center gap-2 border-b border-line bg-canvas/90 px-4 pt-[env(safe-area-inset-top)] backdrop-blur">
          <BackControl path={view.path} to={view.backTo} />
          <div className="min-w-0 flex-1 py-2">
            <h1 className="line-clamp-2 text-[17px] leading-snug font-semibold tracking-tight">{view.title}</h1>
            {view.subtitle ? <p className="truncate text-xs text-ink-muted">{view.subtitle}</p> : null}
          </div>
          <div ref={view.setActionArea} className="flex items-center gap-1 empty:hidden" />
        </header>
      )}
      <FrameMain path={view.path} className="min-h-0 flex-1 overflow-y-auto">
        <Content width={view.contentWidth}>{children}</Content>
      </FrameMain>
      {showTabs ? (
        <nav aria-label={t('nav.mainNavigation')} className="shrink-0 border-t border-line bg-surface/95 pb-[env(safe-area-inset-bottom)] backdrop-blur">
          <ul className="grid h-16 items-center" style={{ gridTemplateColumns: `repeat(${view.phoneTabs.length}, minmax(0, 1fr))` }}>
            {view.phoneTabs.map((entry) => (
              <TabCell key={entry.key} entry={entry} current={entry.key === view.active} onCatat={view.openQuickCreate} />
            ))}
          </ul>
        </nav>
      ) : null}
    </div>
  );
}
