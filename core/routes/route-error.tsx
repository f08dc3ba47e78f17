// Every route's error component. A guard or loader failure leaves the match in
// the error state and gets the route error screen, whose "Coba lagi" runs the
// guards and loaders again. Anything else is a rendering failure and goes on
// to the render-error boundary around the whole tree.
import { useMatch, useRouter, type ErrorComponentProps } from '@tanstack/react-router';
import { ErrorView } from './error-view';

export function RouteError({ error }: ErrorComponentProps) {
  const router = useRouter();
  const failedToLoad = useMatch({ strict: false, select: (match) => match.status === 'error' });
  if (!failedToLoad) throw error;
  return <ErrorView onRetry={() => void router.invalidate()} />;
}
