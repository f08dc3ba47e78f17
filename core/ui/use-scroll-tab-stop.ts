// A scrolling area the keyboard can scroll: it is a tab stop of its own only
// while it holds no control (a read-only pane); once it holds one, the
// keyboard reaches the area through its controls instead.
import { useEffect, type RefObject } from 'react';

const tabbable =
  'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

export function useScrollTabStop(area: RefObject<HTMLElement | null>) {
  useEffect(() => {
    const element = area.current;
    if (!element) return;
    const update = () => {
      const wanted = element.querySelector(tabbable) ? -1 : 0;
      if (element.tabIndex !== wanted) element.tabIndex = wanted;
    };
    update();
    const observer = new MutationObserver(update);
    observer.observe(element, { subtree: true, childList: true, attributes: true, attributeFilter: ['disabled', 'href', 'tabindex'] });
    return () => observer.disconnect();
  }, [area]);
}
