// Today's attendance on the team board and the employee detail: the staff day
// rows, the status and review chips and the review list, from the attendance
// feature's staff day rules and today's records.
import { useQuery } from '@tanstack/react-query';
import { useMemo, type ReactNode } from 'react';
import { can, hasModule } from '../../core/access';
import type { Me } from '../../core/me';
import type { AttendanceRecord } from '../attendance/api';
import { reviewCountQuery, todayRecordsQuery } from '../attendance/record-api';
import { ReviewList } from '../attendance/review-list';
import { staffChips, staffCounts, staffDayRows, type StaffChip, type StaffChipValue, type StaffDayStatus } from '../attendance/staff-day';
import type { Employee } from './api';

export type { StaffChipValue };

export interface TeamDayRow {
  status: StaffDayStatus;
  record: AttendanceRecord | null;
}

export interface TeamDay {
  /** Staff day rows by employee id, once today's records have arrived. */
  rows: ReadonlyMap<string, TeamDayRow> | undefined;
  chips: StaffChip[];
  /** The review list for the review chip. */
  reviewList: (search: string) => ReactNode;
}

export function useTeamDay(me: Me, employees: readonly Employee[] | undefined, today: string, zone: string, layout: 'owner' | 'supervisor'): TeamDay {
  const viewAll = can(me, 'attendance.view_all');
  const reviewChip = hasModule(me, 'employees') && hasModule(me, 'attendance_review');
  const records = useQuery({ ...todayRecordsQuery(today), enabled: viewAll && today !== '' });
  const reviewCount = useQuery({ ...reviewCountQuery(), enabled: reviewChip && can(me, 'attendance.review') });
  const rows = useMemo(() => {
    if (!viewAll || !records.data || !employees) return undefined;
    return new Map(staffDayRows(employees, records.data.records).map((row) => [row.employee.id, { status: row.status, record: row.record }]));
  }, [viewAll, records.data, employees]);
  const counts = staffCounts(rows ? [...rows.values()] : []);
  const chips = staffChips({
    counts: { ...counts, all: employees?.length ?? 0 },
    statusChips: rows !== undefined,
    reviewChip,
    reviewCount: reviewCount.data?.counts.total,
    layout,
  });
  return { rows, chips, reviewList: (search) => <ReviewList today={today} timezone={zone} search={search} /> };
}

export interface EmployeeDay {
  loading: boolean;
  /** Today's records have arrived (the "Belum" pill needs them). */
  loaded: boolean;
  record: AttendanceRecord | null;
}

/** The employee's first record among today's records, for the detail's tiles. */
export function useEmployeeDay(me: Me, employeeId: string, today: string): EmployeeDay {
  const enabled = hasModule(me, 'attendance') && can(me, 'attendance.view_all');
  const records = useQuery({ ...todayRecordsQuery(today), enabled: enabled && today !== '' });
  return {
    loading: enabled && records.isPending,
    loaded: records.isSuccess,
    record: records.data?.records.find((record) => record.employeeId === employeeId) ?? null,
  };
}
