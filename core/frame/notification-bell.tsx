// The bell beside the title: opens the notifications and brings the user back here.
import { useRouterState } from '@tanstack/react-router';
import { Bell } from 'lucide-react';
import { t } from '../catalogue/translate';
import { PathLink } from './path-link';
import { iconButtonClass } from '../ui/styles';

export function NotificationBell() {
  const href = useRouterState({ select: (state) => state.location.href });
  return (
    <PathLink to="/notifications" search={{ from: href }} aria-label={t('nav.notifications')} className={iconButtonClass}>
      <Bell aria-hidden className="size-5" />
    </PathLink>
  );
}
