// "Perlu tindakan": what waits for the principal, one row per kind with its
// count; nothing in it until every count has answered.
import clsx from 'clsx';
import { Banknote, Briefcase, ChevronRight, Clock, type LucideIcon } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { PathLink } from '../../core/frame/path-link';
import { CountBadge } from '../../core/ui/count-badge';
import { rowClass } from '../../core/ui/styles';
import { TONE_CLASSES } from '../../core/tones';
import type { NeedActionKey, NeedActionRow, NeedActionState } from './home-figures';
import { useNeedAction, type HomeContext } from './home-data';
import { HomeSection } from './home-section';

export const needActionIcons: Record<NeedActionKey, LucideIcon> = { advances: Banknote, jobs: Briefcase, review: Clock };

export const needActionText = (key: NeedActionKey): string => t(`home.needAction.${key}`);

function Row({ row }: { row: NeedActionRow }) {
  const Icon = needActionIcons[row.key];
  const text = needActionText(row.key);
  return (
    <li>
      <PathLink to={row.path} className={rowClass}>
        <Icon aria-hidden className="size-5 text-ink-muted" />
        <span aria-hidden={row.count !== undefined} className="min-w-0 flex-1 font-medium">
          {text}
        </span>
        {row.count !== undefined ? (
          <CountBadge count={row.count} label={t('home.needAction.badge', { count: row.count, text })} />
        ) : (
          <span className={clsx('text-sm', TONE_CLASSES.danger.text)}>{t('home.needAction.failed')}</span>
        )}
        <ChevronRight aria-hidden className="size-4 text-ink-faint" />
      </PathLink>
    </li>
  );
}

export function NeedActionView({ state }: { state: NeedActionState }) {
  return (
    <HomeSection title={t('home.needAction.title')}>
      {state.kind === 'loading' ? (
        <p role="status" className="px-4 pb-4 text-sm text-ink-muted">
          {t('common.loading')}
        </p>
      ) : state.kind === 'clear' ? (
        <p className="px-4 pb-4 text-sm text-ink-muted">{t('home.needAction.allClear')}</p>
      ) : (
        <ul className="divide-y divide-line border-t border-line">
          {state.rows.map((row) => (
            <Row key={row.key} row={row} />
          ))}
        </ul>
      )}
    </HomeSection>
  );
}

export function NeedAction({ home, reviewFirst = false }: { home: HomeContext; reviewFirst?: boolean }) {
  const { keys, state } = useNeedAction(home.rights, { reviewFirst });
  if (keys.length === 0) return null;
  return <NeedActionView state={state} />;
}
