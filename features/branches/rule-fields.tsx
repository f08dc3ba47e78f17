// The branch's attendance rule on its page: working days, clock-out
// reminder, meal allowance, selfie, and the working windows.
import { Plus } from 'lucide-react';
import { useState } from 'react';
import { t } from '../../core/catalogue/translate';
import { WEEKDAYS_SHORT } from '../../core/datetime';
import { RupiahInput } from '../../core/inputs/rupiah-input';
import type { Tone } from '../../core/tones';
import { Button } from '../../core/ui/button';
import { Field } from '../../core/ui/field';
import { cardClass, rowClass } from '../../core/ui/styles';
import { Switch } from '../../core/ui/switch';
import { TimeField } from '../../core/ui/time-field';
import { ToggleChip } from '../../core/ui/toggle-chip';
import { TonePill } from '../../core/ui/tone-pill';
import { statusLabel } from '../attendance/evaluation';
import type { WindowStatus } from './api';
import { nextWindow, toggleWorkingDay, type RuleForm, type WindowForm } from './rule-form-rules';
import { WindowEditorDialog } from './window-editor-dialog';

export interface RuleFieldsProps {
  form: RuleForm;
  onChange: (form: RuleForm) => void;
  editable: boolean;
  /** Holds `settings.manage`: may add and remove windows. */
  manage: boolean;
}

const windowTone = (status: WindowStatus): Tone => (status === 'present' ? 'success' : status === 'late' ? 'warning' : 'neutral');

export function RuleFields({ form, onChange, editable, manage }: RuleFieldsProps) {
  const [editing, setEditing] = useState<number | null>(null);
  const change = (patch: Partial<RuleForm>) => onChange({ ...form, ...patch });
  const setWindow = (index: number, window: WindowForm) => change({ windows: form.windows.map((w, i) => (i === index ? window : w)) });
  const removeWindow = (index: number) => {
    change({ windows: form.windows.filter((_, i) => i !== index) });
    setEditing(null);
  };
  const addWindow = () => {
    change({ windows: [...form.windows, nextWindow(form.windows)] });
    setEditing(form.windows.length);
  };

  return (
    <>
      <section aria-labelledby="branch-hours" className="flex flex-col gap-4">
        <h2 id="branch-hours" className="text-base font-semibold text-ink">
          {t('branches.hours')}
        </h2>
        <div role="group" aria-label={t('branches.workingDays')} className="flex flex-wrap gap-2">
          {WEEKDAYS_SHORT.map((label, day) => (
            <ToggleChip
              key={label}
              pressed={form.workingDays.includes(day)}
              onPressedChange={() => change({ workingDays: toggleWorkingDay(form.workingDays, day) })}
              disabled={!editable}
            >
              {label}
            </ToggleChip>
          ))}
        </div>
        <div className="grid gap-4 sm:grid-cols-2">
          <Field label={t('branches.workEnd')} hint={t('branches.workEndHint')} hintHidden>
            {(control) => (
              <TimeField {...control} value={form.workEndTime} onValueChange={(workEndTime) => change({ workEndTime })} disabled={!editable} />
            )}
          </Field>
          <Field label={t('branches.meal')}>
            {(control) => (
              <RupiahInput
                {...control}
                aria-label={t('branches.mealName')}
                placeholder={t('branches.mealPlaceholder')}
                value={form.mealAmount}
                onValueChange={(mealAmount) => change({ mealAmount })}
                disabled={!editable}
              />
            )}
          </Field>
        </div>
        <Switch
          label={t('branches.selfie')}
          checked={form.selfieRequired}
          onCheckedChange={(selfieRequired) => change({ selfieRequired })}
          disabled={!editable}
        />
      </section>
      <section aria-labelledby="branch-windows" className="flex flex-col gap-2">
        <div className="flex items-center justify-between gap-2 px-1">
          <h2 id="branch-windows" className="text-base font-semibold text-ink">
            {t('branches.windows')}
          </h2>
          {manage && (
            <Button variant="text" size="compact" onClick={addWindow} disabled={!editable}>
              <Plus aria-hidden className="size-4" />
              {t('branches.addWindow')}
            </Button>
          )}
        </div>
        <ul className={`${cardClass} divide-y divide-line`}>
          {form.windows.map((window, index) => (
            <li key={index}>
              <button type="button" className={rowClass} onClick={() => setEditing(index)}>
                <span className="tabular flex-1 text-[15px] font-medium text-ink">
                  {t('branches.windowRange', { start: window.start, end: window.end })}
                </span>
                <TonePill tone={windowTone(window.status)}>
                  {t('branches.windowPill', { status: statusLabel(window.status), score: window.score })}
                </TonePill>
              </button>
            </li>
          ))}
        </ul>
      </section>
      <WindowEditorDialog
        window={editing === null ? undefined : form.windows[editing]}
        onChange={(window) => editing !== null && setWindow(editing, window)}
        onClose={() => setEditing(null)}
        {...(manage && editable && form.windows.length > 1 && editing !== null ? { onRemove: () => removeWindow(editing) } : {})}
        editable={editable}
      />
    </>
  );
}
