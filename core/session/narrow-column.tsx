import type { ReactNode } from 'react';

/** The one-column page of the onboarding and disabled-account screens. */
export function NarrowColumn({ children }: { children: ReactNode }) {
  return (
    <main className="flex min-h-full justify-center overflow-y-auto bg-canvas px-5 pt-[max(env(safe-area-inset-top),3rem)] pb-10 text-ink">
      <div className="flex w-full max-w-[480px] flex-col">{children}</div>
    </main>
  );
}
