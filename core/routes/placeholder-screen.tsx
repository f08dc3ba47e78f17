import { useLocation } from '@tanstack/react-router';
import { pageTitle } from '../frame/page-title';

/** Stands in for a screen that is not built yet: its page title and nothing else. */
export function PlaceholderScreen() {
  const pathname = useLocation({ select: (location) => location.pathname });
  return (
    <section className="p-6">
      <h1 className="text-2xl font-semibold tracking-tight text-ink">{pageTitle(pathname)}</h1>
    </section>
  );
}
