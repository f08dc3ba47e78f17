import type { ReactNode } from 'react';

/**
 * The one-column page of the onboarding and disabled-account screens: the
 * whole screen on a phone, a centred card on a larger window.
 */
export function NarrowColumn({ children }: { children: ReactNode }) {
  return (
    <main className="flex min-h-full justify-center overflow-y-auto bg-canvas px-5 pt-[max(env(safe-area-inset-top),3rem)] pb-10 text-ink sm:items-center sm:py-12">
      <div className="flex w-full max-w-[480px] flex-col sm:rounded-3xl sm:border sm:border-line sm:bg-surface sm:p-10 sm:shadow-sm">
        {children}
      </div>
    </main>
  );
}
