// A titled card of the home screen, with an optional link or button at the
// right of its title.
import clsx from 'clsx';
import type { ReactNode } from 'react';
import { PathLink } from '../../core/frame/path-link';
import { cardClass, focusRing } from '../../core/ui/styles';

export function HomeSection({ title, action, children, className }: { title: string; action?: ReactNode; children: ReactNode; className?: string }) {
  return (
    <section aria-label={title} className={clsx(cardClass, 'flex flex-col', className)}>
      <div className="flex min-h-12 items-center gap-2 px-4 pt-3 pb-1">
        <h2 className="min-w-0 flex-1 truncate text-[15px] font-semibold">{title}</h2>
        {action}
      </div>
      {children}
    </section>
  );
}

/** The small text link at the right of a section's title. */
export function SectionLink({ to, children, label }: { to: string; children: ReactNode; label?: string }) {
  return (
    <PathLink to={to} aria-label={label} className={`rounded-md px-1 text-sm font-semibold text-primary hover:underline ${focusRing}`}>
      {children}
    </PathLink>
  );
}

/** A block's own failure line. */
export function BlockFailure({ text }: { text: string }) {
  return (
    <p role="alert" className="px-4 pb-4 text-sm text-danger">
      {text}
    </p>
  );
}
