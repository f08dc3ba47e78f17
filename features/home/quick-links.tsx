// The phone's shortcuts for employees and cashiers: the "more" page's areas
// (kasbon first) and the own attendance history, as a two-column grid.
import clsx from 'clsx';
import { Clock } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { moreContents } from '../../core/frame/more-contents';
import { navIcons, navLabel } from '../../core/frame/nav-items';
import { PathLink } from '../../core/frame/path-link';
import type { Me } from '../../core/me';
import { cardClass, focusRing } from '../../core/ui/styles';
import type { LucideIcon } from 'lucide-react';
import type { HomeContext } from './home-data';

export interface QuickLink {
  key: string;
  label: string;
  path: string;
  icon: LucideIcon;
}

export function quickLinks(me: Me, attendanceArea: boolean): QuickLink[] {
  const areas = moreContents(me, 'mobile').areas;
  const ordered = [...areas.filter((entry) => entry.key === 'kasbon'), ...areas.filter((entry) => entry.key !== 'kasbon')];
  const links: QuickLink[] = ordered.flatMap((entry) =>
    entry.path ? [{ key: entry.key, label: navLabel(entry.key), path: entry.path, icon: navIcons[entry.key] }] : [],
  );
  if (attendanceArea) links.push({ key: 'history', label: t('home.quickLinks.history'), path: '/attendance', icon: Clock });
  return links;
}

export function QuickLinks({ home }: { home: HomeContext }) {
  const links = quickLinks(home.me, home.rights.attendanceArea);
  if (links.length === 0) return null;
  return (
    <nav aria-label={t('home.quickLinks.title')}>
      <ul className="grid grid-cols-2 gap-3">
        {links.map((link) => (
          <li key={link.key}>
            <PathLink to={link.path} className={clsx(cardClass, 'flex min-h-14 items-center gap-3 p-3 font-medium hover:bg-surface-muted', focusRing)}>
              <span className="grid size-9 place-items-center rounded-full bg-primary-soft text-primary">
                <link.icon aria-hidden className="size-5" />
              </span>
              <span className="min-w-0 flex-1 leading-tight">{link.label}</span>
            </PathLink>
          </li>
        ))}
      </ul>
    </nav>
  );
}
