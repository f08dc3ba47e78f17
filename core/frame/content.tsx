import { useLayoutEffect, useRef, type ReactNode } from 'react';
import { t } from '../catalogue/translate';
import { useScrollTabStop } from '../ui/use-scroll-tab-stop';

/** The id of the frame's content, where "Langsung ke konten" leads. */
export const contentId = 'konten';

/** The screen's content, centred at its content width. */
export function Content({ width, children }: { width: number; children: ReactNode }) {
  return (
    <div className="mx-auto box-content px-4 pt-5 pb-10 sm:px-6 lg:px-8" style={{ maxWidth: width }}>
      {children}
    </div>
  );
}

/**
 * The frame's scrolling area. It outlives the screens inside it, so a new
 * path starts at the top instead of where the previous screen was left. It
 * takes focus from the skip link and then shows no ring: the keyboard goes
 * on to the first control inside. It is a tab stop of its own only while it
 * holds no control (a read-only page), so the keyboard can still scroll it.
 */
export function FrameMain({ path, className, children }: { path: string; className: string; children: ReactNode }) {
  const main = useRef<HTMLElement>(null);
  useLayoutEffect(() => {
    main.current?.scrollTo?.({ top: 0 });
  }, [path]);
  useScrollTabStop(main);
  return (
    <main ref={main} id={contentId} tabIndex={-1} aria-label={t('nav.content')} className={`${className} outline-none`}>
      {children}
    </main>
  );
}
