// The signed-in application's frame: picks the phone, rail or sidebar frame
// from the window, works out the navigation for the principal and the path,
// and offers the screen inside its header services.
import { Outlet, useRouterState } from '@tanstack/react-router';
import { useCallback, useMemo, useState } from 'react';
import { hasQuickCreate, quickCreateEntries } from '../access';
import { useLayout } from '../layout';
import type { Me } from '../me';
import { navEntry, phoneTabs, settingsGroup, wideMainList, type NavEntry } from '../navigation';
import { useMe } from '../session/use-me';
import { activeEntry } from './active-entry';
import { backTarget, type SearchParams } from './back-target';
import { contentMaxWidth } from './content-width';
import { FrameContext, type FrameServices, type ScreenTitle } from './frame-context';
import type { FrameView } from './frame-view';
import { pageTitle } from './page-title';
import { PhoneFrame } from './phone-frame';
import { QuickCreateMenu } from './quick-create-menu';
import { RailFrame } from './rail-frame';
import { SidebarFrame } from './sidebar-frame';
import { SkipLink } from './skip-link';
import { isTabRoot } from './tab-root';
import { preloadPaths, useWarmNavigation } from './warm-navigation';

const paths = (entries: readonly NavEntry[]) => entries.map((entry) => entry.path);

function navigationOf(me: Me) {
  return {
    phoneTabs: phoneTabs(me),
    wideMainList: wideMainList(me),
    settingsGroup: settingsGroup(me),
    more: navEntry(me, 'more') ?? { key: 'more' as const, path: '/lainnya' },
    quickCreate: hasQuickCreate(me) ? quickCreateEntries(me) : [],
  };
}

export function AppFrame() {
  const me = useMe();
  const { mode, wideRail } = useLayout();
  const path = useRouterState({ select: (state) => state.location.pathname });
  const search = useRouterState({ select: (state) => state.location.search }) as SearchParams;

  const navigation = useMemo(() => navigationOf(me), [me]);
  const [quickCreateOpen, setQuickCreateOpen] = useState(false);
  const [screenTitle, setScreenTitleState] = useState<{ owner: symbol; value: ScreenTitle } | null>(null);
  const [actionArea, setActionArea] = useState<HTMLElement | null>(null);
  const [badgeArea, setBadgeArea] = useState<HTMLElement | null>(null);

  const setScreenTitle = useCallback((owner: symbol, value: ScreenTitle | null) => {
    setScreenTitleState((previous) => {
      if (value) return { owner, value };
      return previous?.owner === owner ? null : previous;
    });
  }, []);

  const tabRoot = isTabRoot(path, mode, me);
  const ownTitle = screenTitle?.value;
  // The sidebar keeps a tab root's page title even when its screen sets one.
  const useOwnTitle = ownTitle !== undefined && !(mode === 'sidebar' && tabRoot);

  const wide = mode !== 'mobile';
  useWarmNavigation(
    wide ? [...paths(navigation.wideMainList), ...paths(navigation.settingsGroup)].filter((p): p is string => !!p) : null,
    preloadPaths([paths(navigation.phoneTabs), paths(navigation.wideMainList)]),
  );

  const view: FrameView = {
    me,
    path,
    active: activeEntry(path, mode, me),
    tabRoot,
    backTo: backTarget(path, search, me),
    title: useOwnTitle ? ownTitle.title : pageTitle(path),
    subtitle: useOwnTitle ? ownTitle.subtitle : undefined,
    contentWidth: contentMaxWidth(path, mode),
    ...navigation,
    openQuickCreate: () => setQuickCreateOpen(true),
    setActionArea,
    setBadgeArea,
  };

  const services: FrameServices = useMemo(
    () => ({
      mode,
      wideRail,
      tabRoot,
      // The rail's split screens and every tab root outside the sidebar have no header to hold actions.
      actionArea,
      badgeArea: mode === 'sidebar' ? badgeArea : null,
      setScreenTitle,
    }),
    [mode, wideRail, tabRoot, actionArea, badgeArea, setScreenTitle],
  );

  const outlet = <Outlet />;
  return (
    <FrameContext.Provider value={services}>
      <SkipLink />
      {mode === 'sidebar' ? (
        <SidebarFrame view={view}>{outlet}</SidebarFrame>
      ) : mode === 'rail' ? (
        <RailFrame view={view} wideRail={wideRail}>
          {outlet}
        </RailFrame>
      ) : (
        <PhoneFrame view={view}>{outlet}</PhoneFrame>
      )}
      <QuickCreateMenu
        entries={navigation.quickCreate}
        open={quickCreateOpen}
        onOpenChange={setQuickCreateOpen}
        variant={mode === 'mobile' ? 'sheet' : 'dialog'}
      />
    </FrameContext.Provider>
  );
}
