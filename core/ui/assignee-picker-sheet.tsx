// "Pilih karyawan": a sheet listing the offered employees not chosen yet.
// Choosing one closes it and hands the employee to the caller.
import { Avatar } from '../frame/avatar';
import { t } from '../catalogue/translate';
import { useAssigneeDirectory, type Assignee } from '../assignee-directory';
import { SheetOrDialog } from './sheet-or-dialog';

export interface AssigneePickerSheetProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** Ids already listed; they are not offered again. */
  exclude: ReadonlyArray<string>;
  onPick: (employee: Assignee) => void;
  variant?: 'sheet' | 'dialog';
}

export function AssigneePickerSheet({ open, onOpenChange, exclude, onPick, variant = 'sheet' }: AssigneePickerSheetProps) {
  const directory = useAssigneeDirectory(open);
  const left = directory.employees.filter((e) => !exclude.includes(e.id));
  return (
    <SheetOrDialog open={open} onOpenChange={onOpenChange} title={t('common.pickEmployee')} variant={variant}>
      {directory.isLoading ? (
        <p className="px-1 py-4 text-sm text-ink-muted">{t('common.loading')}</p>
      ) : left.length === 0 ? (
        <p className="px-1 py-4 text-sm text-ink-muted">{t('common.allEmployeesAdded')}</p>
      ) : (
        <ul className="flex flex-col">
          {left.map((employee) => (
            <li key={employee.id}>
              <button
                type="button"
                className="flex w-full items-center gap-3 rounded-xl px-2 py-2 text-left hover:bg-surface-muted focus-visible:bg-surface-muted"
                onClick={() => {
                  onOpenChange(false);
                  onPick(employee);
                }}
              >
                <Avatar name={employee.displayName} tone="soft" size="sm" />
                <span className="text-[15px] font-medium">{employee.displayName}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </SheetOrDialog>
  );
}
