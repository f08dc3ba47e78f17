import { useLayoutEffect, useRef, type ReactNode } from 'react';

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
 * path starts at the top instead of where the previous screen was left.
 */
export function FrameMain({ path, className, children }: { path: string; className: string; children: ReactNode }) {
  const main = useRef<HTMLElement>(null);
  useLayoutEffect(() => {
    main.current?.scrollTo?.({ top: 0 });
  }, [path]);
  return (
    <main ref={main} className={className}>
      {children}
    </main>
  );
}
