import type { ReactNode } from 'react';

/** The screen's content, centred at its content width. */
export function Content({ width, children }: { width: number; children: ReactNode }) {
  return (
    <div className="mx-auto box-content px-4 pt-5 pb-10 sm:px-6 lg:px-8" style={{ maxWidth: width }}>
      {children}
    </div>
  );
}
