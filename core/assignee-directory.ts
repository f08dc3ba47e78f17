// The employees and branches offered when recording work or a cash advance
// for someone else (GET /api/jobs/assignees), shared by the jobs and cash
// advance forms. Only active staff and active branches are offered, whatever
// the service sends.
import { queryOptions, useQuery } from '@tanstack/react-query';
import { apiJson } from './http';

export interface AssigneeJobRate {
  id: string;
  name: string;
  employeeSharePercent: number;
}

export interface AssigneeCompensation {
  type?: 'fixed' | 'percentage' | 'hybrid' | (string & {});
  employeeSharePercent: number;
  jobRates: AssigneeJobRate[];
}

export interface Assignee {
  id: string;
  displayName: string;
  status: string;
  countsAsStaff?: boolean;
  avatarVersion?: string | null;
  compensation: AssigneeCompensation | null;
}

export interface AssigneeBranch {
  id: string;
  name: string;
  isActive: boolean;
}

export interface AssigneeDirectory {
  employees: Assignee[];
  branches: AssigneeBranch[];
}

export const assigneeDirectoryKey = ['employees', 'job-assignees'] as const;

export function assigneeDirectoryQuery() {
  return queryOptions({
    queryKey: assigneeDirectoryKey,
    queryFn: async (): Promise<AssigneeDirectory> => {
      const answer = await apiJson<Partial<AssigneeDirectory>>('/api/jobs/assignees');
      return { employees: answer.employees ?? [], branches: answer.branches ?? [] };
    },
  });
}

export function offeredAssignees(directory: AssigneeDirectory | undefined): Assignee[] {
  return (directory?.employees ?? []).filter((e) => e.status === 'active' && e.countsAsStaff !== false);
}

export function offeredBranches(directory: AssigneeDirectory | undefined): AssigneeBranch[] {
  return (directory?.branches ?? []).filter((b) => b.isActive);
}

/** The offered employees and branches; nothing is fetched while `enabled` is false. */
export function useAssigneeDirectory(enabled = true) {
  const query = useQuery({ ...assigneeDirectoryQuery(), enabled });
  return {
    employees: offeredAssignees(query.data),
    branches: offeredBranches(query.data),
    isLoading: enabled && query.isPending,
    isError: query.isError,
  };
}
