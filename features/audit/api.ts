// The audit trail: records and the two cached reads. The screen only reads.
import { queryOptions } from '@tanstack/react-query';
import { apiJson, queryString } from '../../core/http';
import type { AuditParams } from './audit-rules';

export interface AuditEntry {
  id: string;
  action: string;
  actorDisplayName: string | null;
  actorUserId: string | null;
  /** The entry's day in the organization's zone. */
  localDate: string;
  createdAt: string;
}

export interface AuditList {
  logs: AuditEntry[];
  /** The organization's date today. */
  today: string;
  /** The range the service applied. */
  from: string;
  to: string;
}

export type JsonValue = null | boolean | number | string | JsonValue[] | { [key: string]: JsonValue };

export interface AuditDetail {
  id: string;
  action: string;
  actorDisplayName: string | null;
  actorUserId: string | null;
  entityType: string;
  entityId: string | null;
  createdAt: string;
  reason: string | null;
  before?: JsonValue;
  after?: JsonValue;
  metadata?: JsonValue;
}

export const auditKeys = {
  all: ['audit-logs'] as const,
  list: (params: AuditParams) => ['audit-logs', params] as const,
  detail: (id: string) => ['audit-logs', id] as const,
};

export const auditListQuery = (params: AuditParams) =>
  queryOptions({
    queryKey: auditKeys.list(params),
    queryFn: () => apiJson<AuditList>(`/api/audit-logs${queryString(Object.entries(params))}`),
  });

export const auditDetailQuery = (id: string) =>
  queryOptions({
    queryKey: auditKeys.detail(id),
    queryFn: async () => (await apiJson<{ log: AuditDetail }>(`/api/audit-logs/${encodeURIComponent(id)}`)).log,
  });
