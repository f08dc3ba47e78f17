import { useEffect, useLayoutEffect, useRef, type ReactNode } from 'react';
import { t } from '../catalogue/translate';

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

const tabbable =
  'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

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
  useEffect(() => {
    const element = main.current;
    if (!element) return;
    const update = () => {
      const wanted = element.querySelector(tabbable) ? -1 : 0;
      if (element.tabIndex !== wanted) element.tabIndex = wanted;
    };
    update();
    const observer = new MutationObserver(update);
    observer.observe(element, { subtree: true, childList: true, attributes: true, attributeFilter: ['disabled', 'href', 'tabindex'] });
    return () => observer.disconnect();
  }, []);
  return (
    <main ref={main} id={contentId} tabIndex={-1} aria-label={t('nav.content')} className={`${className} outline-none`}>
      {children}
    </main>
  );
}
