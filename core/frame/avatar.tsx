// The signed-in person's round mark: their initials on a tint, strong for
// the organization's admins and soft for everyone else.
import clsx from 'clsx';
import { initials } from '../initials';

export type AvatarTone = 'solid' | 'soft';

const sizes = {
  sm: 'size-9 text-[13px]',
  md: 'size-11 text-sm',
  lg: 'size-14 text-lg',
} as const;

export function Avatar({ name, tone, size = 'md', className }: { name: string; tone: AvatarTone; size?: keyof typeof sizes; className?: string }) {
  return (
    <span
      aria-hidden
      className={clsx(
        'grid shrink-0 place-items-center rounded-full font-semibold tracking-wide select-none',
        tone === 'solid' ? 'bg-primary text-primary-ink' : 'bg-primary-soft text-primary',
        sizes[size],
        className,
      )}
    >
      {initials(name)}
    </span>
  );
}
