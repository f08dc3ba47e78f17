// The employees a recorder may pick: the assignee directory's offered staff.
export interface EmployeeChoice {
  id: string;
  name: string;
}

export function useEmployeeChoices(enabled: boolean): EmployeeChoice[] {
  return enabled ? [] : [];
}
