// Which employees the board lists: the chosen status chip (when status chips
// are shown) keeps those whose staff day has that status, then the search
// keeps those whose name or code holds the text.
import type { Employee } from './api';
import type { StaffChipValue, TeamDayRow } from './team-day';

export function visibleEmployees(
  employees: readonly Employee[],
  rows: ReadonlyMap<string, TeamDayRow> | undefined,
  chip: StaffChipValue,
  search: string,
): Employee[] {
  const byStatus =
    chip === 'all' || chip === 'review' || !rows ? employees : employees.filter((employee) => rows.get(employee.id)?.status === chip);
  const text = search.trim().toLocaleLowerCase('id');
  if (text === '') return [...byStatus];
  return byStatus.filter(
    (employee) =>
      employee.displayName.toLocaleLowerCase('id').includes(text) || (employee.employeeCode ?? '').toLocaleLowerCase('id').includes(text),
  );
}

/** The chip in the address wins; otherwise the one last chosen by hand. */
export function chosenChip(fromAddress: StaffChipValue | undefined, byHand: StaffChipValue): StaffChipValue {
  return fromAddress ?? byHand;
}
