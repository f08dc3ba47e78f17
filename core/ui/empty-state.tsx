import clsx from 'clsx';
import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';

export interface EmptyStateProps {
  icon?: LucideIcon;
  title: string;
  description?: string;
  /** A button or link that starts filling the list. */
  action?: ReactNode;
  className?: string;
}

/** What a list shows when it has nothing: an icon, a title and an optional way forward. */
export function EmptyState({ icon: Icon, title, description, action, className }: EmptyStateProps) {
  return (
    <div className={clsx('flex flex-col items-center gap-2 px-6 py-10 text-center', className)}>
      {Icon && (
        <span className="mb-1 grid size-12 place-items-center rounded-full bg-surface-muted text-ink-faint">
          <Icon aria-hidden className="size-6" />
        </span>
      )}
      <p className="text-[15px] font-semibold text-ink">{title}</p>
      {description && <p className="max-w-xs text-sm text-ink-muted">{description}</p>}
      {action && <div className="mt-2">{action}</div>}
    </div>
  );
}
