// /roles (the list) and /roles/$roleId (one role's editor, in place of the
// list), both behind the module `roles`. The editor reads the same list, so
// entering either starts that one fetch.
import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import { byModule, signedInRoute } from '../../core/routes/signed-in-route';
import { rolesQuery } from './api';

const rolesRoute = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'roles',
  beforeLoad: byModule('roles'),
  loader: ({ context }) => {
    void context.queryClient.prefetchQuery(rolesQuery());
  },
});

const rolesIndexRoute = createRoute({
  getParentRoute: () => rolesRoute,
  path: '/',
  component: lazyRouteComponent(() => import('./roles-screen'), 'RolesScreen'),
});

const roleRoute = createRoute({
  getParentRoute: () => rolesRoute,
  path: '$roleId',
  component: lazyRouteComponent(() => import('./role-editor-screen'), 'RoleEditorScreen'),
});

export const rolesRoutes = rolesRoute.addChildren([rolesIndexRoute, roleRoute]);
