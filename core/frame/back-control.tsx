import { ArrowLeft, X } from 'lucide-react';
import { t } from '../catalogue/translate';
import { leavesWithClose } from './frame-shape';
import { PathLink } from './path-link';
import { iconButtonClass } from '../ui/styles';

/** The frame's way back: an arrow, or a cross on creation screens. */
export function BackControl({ path, to }: { path: string; to: string }) {
  const close = leavesWithClose(path);
  const Icon = close ? X : ArrowLeft;
  return (
    <PathLink to={to} aria-label={close ? t('common.close') : t('common.back')} className={`${iconButtonClass} -ml-2 text-ink`}>
      <Icon aria-hidden className="size-5" />
    </PathLink>
  );
}
