// The first tab stop of every signed-in screen: hidden until focused, it
// takes the keyboard past the navigation to the content.
import { t } from '../catalogue/translate';
import { contentId } from './content';
import { focusRing } from '../ui/styles';

export function SkipLink() {
  return (
    <a
      href={`#${contentId}`}
      // Focus moves by hand: a fragment in the address would be a navigation
      // for the router.
      onClick={(event) => {
        event.preventDefault();
        document.getElementById(contentId)?.focus();
      }}
      className={`sr-only rounded-xl bg-primary px-4 py-2.5 text-sm font-semibold text-primary-ink shadow-lg focus:not-sr-only focus:fixed focus:top-3 focus:left-3 focus:z-50 ${focusRing}`}
    >
      {t('nav.skipToContent')}
    </a>
  );
}
