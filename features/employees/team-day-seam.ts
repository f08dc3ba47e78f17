// Today's attendance on the team board: the staff day rows, the status and
// review chips, and the review tab. They come from the attendance feature's
// staff day rules, today's records and review list; until those are part of
// this code base the board reads this seam, which has no records, so every
// employee shows their active state and no chips are offered. Wiring the
// real ones replaces this module only.
import type { ReactNode } from 'react';
import type { Me } from '../../core/me';
import type { Employee } from './api';

export type StaffDayStatus = 'present' | 'late' | 'other' | 'not_yet' | 'exempt';
export type StaffChipValue = 'all' | 'present' | 'late' | 'not_yet' | 'review';

export interface TeamDayRecord {
  id: string;
  status: string;
  clockInAt: string | null;
  clockOutAt: string | null;
  needsReview: boolean;
}

export interface TeamDayRow {
  status: StaffDayStatus;
  record: TeamDayRecord | null;
}

export interface TeamChip {
  value: StaffChipValue;
  label: string;
  count?: number;
}

export interface TeamDay {
  /** Staff day rows by employee id, once today's records have arrived. */
  rows: ReadonlyMap<string, TeamDayRow> | undefined;
  chips: TeamChip[];
  /** The review list for the review chip. */
  reviewList: (search: string) => ReactNode;
}

export function useTeamDay(_me: Me, _employees: readonly Employee[] | undefined, _today: string, _layout: 'owner' | 'supervisor'): TeamDay {
  return { rows: undefined, chips: [], reviewList: () => null };
}

export interface EmployeeDay {
  loading: boolean;
  /** Today's records have arrived (the "Belum" pill needs them). */
  loaded: boolean;
  record: TeamDayRecord | null;
}

/** The employee's record among today's records, for the detail's tiles. */
export function useEmployeeDay(_me: Me, _employeeId: string, _today: string): EmployeeDay {
  return { loading: false, loaded: false, record: null };
}
