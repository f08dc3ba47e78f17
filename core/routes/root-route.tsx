import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { createRootRouteWithContext, Navigate, Outlet, useRouteContext } from '@tanstack/react-router';
import { Toaster } from 'sonner';
import { t } from '../catalogue/translate';
import { ThemeProvider, useTheme } from '../theme';
import { waitForTokenStore } from '../token-store';
import { UpdateProvider } from '../update/update-context';
import { UpdateDialog } from '../update/update-dialog';
import { RenderErrorBoundary } from './render-error-boundary';

export interface RouterContext {
  queryClient: QueryClient;
}

function ThemedToaster() {
  const { resolved } = useTheme();
  return (
    <Toaster
      position="bottom-center"
      theme={resolved}
      richColors
      containerAriaLabel={t('nav.notifications')}
      // Sonner sets a system font of its own; toasts speak in the product's type.
      style={{ fontFamily: 'inherit' }}
    />
  );
}

function RootLayout() {
  const queryClient = useRouteContext({ from: '__root__', select: (context) => context.queryClient });
  return (
    <ThemeProvider>
      <QueryClientProvider client={queryClient}>
        <UpdateProvider>
          <RenderErrorBoundary>
            <Outlet />
          </RenderErrorBoundary>
          <ThemedToaster />
          <UpdateDialog />
        </UpdateProvider>
      </QueryClientProvider>
    </ThemeProvider>
  );
}

export const rootRoute = createRootRouteWithContext<RouterContext>()({
  beforeLoad: () => waitForTokenStore(),
  component: RootLayout,
  // An unknown address has no screen of its own; the home guard decides where it belongs.
  notFoundComponent: () => <Navigate to="/" replace />,
});
