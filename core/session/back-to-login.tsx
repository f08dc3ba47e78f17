import { Link } from '@tanstack/react-router';
import { ArrowLeft } from 'lucide-react';
import { t } from '../catalogue/translate';

/** The narrow frame's back button on /register and /forgot-password. */
export function BackToLogin() {
  return (
    <Link
      to="/login"
      aria-label={t('common.back')}
      className="-ml-2 grid size-10 place-items-center rounded-full text-ink transition hover:bg-surface-muted"
    >
      <ArrowLeft aria-hidden className="size-5" />
    </Link>
  );
}
