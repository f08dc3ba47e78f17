// "Ubah jendela": one working window. Edits apply to the rule form as they
// are made; "Selesai" only closes.
import { t } from '../../core/catalogue/translate';
import { numericInputAttributes } from '../../core/inputs/numeric-field';
import { useLayout } from '../../core/layout';
import { Button } from '../../core/ui/button';
import { Field } from '../../core/ui/field';
import { Select } from '../../core/ui/select';
import { SheetOrDialog } from '../../core/ui/sheet-or-dialog';
import { Switch } from '../../core/ui/switch';
import { TextInput } from '../../core/ui/text-input';
import { TimeField } from '../../core/ui/time-field';
import { statusLabel } from '../attendance/evaluation';
import type { WindowStatus } from './api';
import type { WindowForm } from './rule-form-rules';

const statuses: WindowStatus[] = ['present', 'late', 'half_day'];

export interface WindowEditorProps {
  window: WindowForm | undefined;
  onChange: (window: WindowForm) => void;
  onClose: () => void;
  /** Absent when the window may not be removed. */
  onRemove?: () => void;
  editable: boolean;
}

export function WindowEditorDialog({ window, onChange, onClose, onRemove, editable }: WindowEditorProps) {
  const { wide } = useLayout();
  const edit = (patch: Partial<WindowForm>) => window && onChange({ ...window, ...patch });
  return (
    <SheetOrDialog open={window !== undefined} onOpenChange={(open) => !open && onClose()} title={t('branches.windowEditor.title')} variant={wide ? 'dialog' : 'sheet'}>
      {window && (
        <div className="flex flex-col gap-4 px-1">
          <div className="grid grid-cols-2 gap-3">
            <Field label={t('branches.windowEditor.start')}>
              {(control) => <TimeField {...control} value={window.start} onValueChange={(start) => edit({ start })} disabled={!editable} className="w-full" />}
            </Field>
            <Field label={t('branches.windowEditor.end')}>
              {(control) => <TimeField {...control} value={window.end} onValueChange={(end) => edit({ end })} disabled={!editable} className="w-full" />}
            </Field>
          </div>
          <Field label={t('branches.windowEditor.status')}>
            {(control) => (
              <Select
                {...control}
                options={statuses.map((value) => ({ value, label: statusLabel(value) }))}
                value={window.status}
                onValueChange={(status) => edit({ status })}
                disabled={!editable}
              />
            )}
          </Field>
          <Field label={t('branches.windowEditor.score')}>
            {(control) => (
              <TextInput {...control} {...numericInputAttributes} value={window.score} onChange={(event) => edit({ score: event.target.value })} disabled={!editable} />
            )}
          </Field>
          <Switch
            label={t('branches.windowEditor.meal')}
            checked={window.mealEligible}
            onCheckedChange={(mealEligible) => edit({ mealEligible })}
            disabled={!editable}
          />
          <div className="flex flex-col-reverse gap-2 sm:flex-row sm:justify-end">
            {onRemove && (
              <Button variant="dangerText" onClick={onRemove}>
                {t('branches.windowEditor.remove')}
              </Button>
            )}
            <Button onClick={onClose}>{t('branches.windowEditor.done')}</Button>
          </div>
        </div>
      )}
    </SheetOrDialog>
  );
}
