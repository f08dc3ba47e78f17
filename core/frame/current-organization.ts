// The organization the principal is working in, as far as the frames need it:
// its branches, to name the principal's own.
import { queryOptions } from '@tanstack/react-query';
import { apiJson } from '../http';
import type { Me } from '../me';

export interface CurrentOrganization {
  name?: string;
  branches: Array<{ id: string; name: string }>;
}

export const currentOrganizationQuery = queryOptions({
  queryKey: ['organization-current'] as const,
  queryFn: () => apiJson<CurrentOrganization>('/api/organizations/current'),
});

/** The name of the principal's branch; empty when it has none or it is not listed. */
export function branchName(me: Me, organization: CurrentOrganization | undefined): string {
  const branchId = me.employee?.branchId;
  if (!branchId || !Array.isArray(organization?.branches)) return '';
  return organization.branches.find((branch) => branch.id === branchId)?.name ?? '';
}
