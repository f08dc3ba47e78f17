// /audit behind the module `audit`: entering starts the read of the first
// page in the service's default range.
import { createRoute, lazyRouteComponent } from '@tanstack/react-router';
import { byModule, signedInRoute } from '../../core/routes/signed-in-route';
import { auditListQuery } from './api';
import { initialAuditParams } from './audit-rules';

export const auditRoutes = createRoute({
  getParentRoute: () => signedInRoute,
  path: 'audit',
  beforeLoad: byModule('audit'),
  loader: ({ context }) => {
    void context.queryClient.prefetchQuery(auditListQuery(initialAuditParams));
  },
  component: lazyRouteComponent(() => import('./audit-screen'), 'AuditScreen'),
});
