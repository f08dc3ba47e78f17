// Stand-ins for screens that are not built yet: the page title and nothing else.
import { useLocation } from '@tanstack/react-router';
import { pageTitle } from '../frame/page-title';
import { Screen } from '../frame/screen';

function usePageTitle(): string {
  return pageTitle(useLocation({ select: (location) => location.pathname }));
}

/** Inside the application frame, which shows the title where its layout wants it. */
export function PlaceholderScreen() {
  return <Screen title={usePageTitle()}>{null}</Screen>;
}

/** Outside the application frame (the console, the privacy page). */
export function PlaceholderPage() {
  return (
    <main className="min-h-full bg-canvas p-6 text-ink">
      <h1 className="text-2xl font-semibold tracking-tight">{usePageTitle()}</h1>
    </main>
  );
}
