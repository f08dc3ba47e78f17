// What screens use to take part in the frame's header, and the container
// top-level screens put their content in.
import { useEffect, useRef, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { useFrame } from './frame-context';
import { NotificationBell } from './notification-bell';

/** Replaces the header title (and adds a subtitle) while the calling screen is shown. */
export function useScreenTitle(title: string | undefined, subtitle?: string): void {
  const { setScreenTitle } = useFrame();
  const owner = useRef(Symbol('screen')).current;
  useEffect(() => {
    setScreenTitle(owner, title === undefined ? null : { title, subtitle });
  }, [owner, setScreenTitle, title, subtitle]);
  useEffect(() => () => setScreenTitle(owner, null), [owner, setScreenTitle]);
}

/** Whether the frame's header has an action area; otherwise screens show their actions in their body. */
export function useHasHeaderActions(): boolean {
  return useFrame().actionArea !== null;
}

/** Places controls in the header's action area; renders nothing where there is none. */
export function HeaderActions({ children }: { children: ReactNode }) {
  const { actionArea } = useFrame();
  return actionArea ? createPortal(children, actionArea) : null;
}

/** Places a badge beside the header title (sidebar header bar only). */
export function HeaderBadge({ children }: { children: ReactNode }) {
  const { badgeArea } = useFrame();
  return badgeArea ? createPortal(children, badgeArea) : null;
}

export interface ScreenProps {
  title: string;
  action?: ReactNode;
  /** Tab roots show the notification bell unless the screen has its own. */
  bell?: boolean;
  children: ReactNode;
}

export function Screen({ title, action, bell = true, children }: ScreenProps) {
  const { mode, tabRoot } = useFrame();
  if (mode === 'sidebar') {
    return (
      <>
        {action ? <HeaderActions>{action}</HeaderActions> : null}
        {children}
      </>
    );
  }
  if (mode === 'rail' && !tabRoot) {
    return (
      <>
        {action ? <div className="mb-4 flex justify-end gap-2">{action}</div> : null}
        {children}
      </>
    );
  }
  // Below the phone's sub-screen header, which already holds the page's h1.
  const Heading = tabRoot ? 'h1' : 'h2';
  return (
    <>
      <div className="mb-5 flex min-h-11 items-center gap-2">
        <Heading className={mode === 'rail' ? 'min-w-0 flex-1 text-2xl font-bold tracking-tight' : 'min-w-0 flex-1 text-[28px] leading-tight font-bold tracking-tight'}>
          {title}
        </Heading>
        {action}
        {tabRoot && bell ? <NotificationBell /> : null}
      </div>
      {children}
    </>
  );
}
