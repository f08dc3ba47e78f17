import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import { z } from 'zod/mini';
import { disabledGuard, onboardingGuard, signInScreenGuard } from '../session/session-guards';
import { SignInFrame } from '../session/sign-in-frame';
import { rootRoute } from './root-route';
import { searchOf, searchText } from './search';

export const signInFrameRoute = createRoute({
  getParentRoute: () => rootRoute,
  id: '_signin',
  beforeLoad: ({ context, location }) =>
    signInScreenGuard(
      context.queryClient,
      location.pathname === '/login' ? (location.search as { redirect?: unknown }).redirect : undefined,
    ),
  component: SignInFrame,
});

const loginRoute = createRoute({
  getParentRoute: () => signInFrameRoute,
  path: 'login',
  validateSearch: searchOf({ redirect: searchText }),
  component: lazyRouteComponent(() => import('../session/login-screen')),
});

const registerRoute = createRoute({
  getParentRoute: () => signInFrameRoute,
  path: 'register',
  component: lazyRouteComponent(() => import('../session/register-screen')),
});

const forgotPasswordRoute = createRoute({
  getParentRoute: () => signInFrameRoute,
  path: 'forgot-password',
  component: lazyRouteComponent(() => import('../session/forgot-password-screen')),
});

const onboardingRoute = createRoute({
  getParentRoute: () => rootRoute,
  path: 'onboarding',
  beforeLoad: ({ context }) => onboardingGuard(context.queryClient),
  component: lazyRouteComponent(() => import('../session/onboarding-screen')),
});

const disabledRoute = createRoute({
  getParentRoute: () => rootRoute,
  path: 'disabled',
  beforeLoad: ({ context }) => disabledGuard(context.queryClient),
  component: lazyRouteComponent(() => import('../session/disabled-screen')),
});

const privacyRoute = createRoute({
  getParentRoute: () => rootRoute,
  path: 'privacy',
  validateSearch: searchOf({ from: z.pipe(searchText, z.literal('lainnya')) }),
  component: lazyRouteComponent(() => import('./placeholder-screen'), 'PlaceholderPage'),
});

export const sessionRoutes = [
  signInFrameRoute.addChildren([loginRoute, registerRoute, forgotPasswordRoute]),
  onboardingRoute,
  disabledRoute,
  privacyRoute,
];
