// The period as chips (cashier view) or as the drop-down "Periode" (staff view).
import { t } from '../../core/catalogue/translate';
import { Select } from '../../core/ui/select';
import { ToggleChip } from '../../core/ui/toggle-chip';
import { PERIODS, type Period } from './period-rules';

export function periodName(period: Period): string {
  return t(`transactions.period.${period}`);
}

export function PeriodChips({ value, onChange }: { value: Period; onChange: (period: Period) => void }) {
  return (
    <div role="group" aria-label={t('transactions.period.label')} className="flex flex-wrap gap-2">
      {PERIODS.map((period) => (
        <ToggleChip key={period} pressed={period === value} onPressedChange={() => onChange(period)}>
          {periodName(period)}
        </ToggleChip>
      ))}
    </div>
  );
}

export function PeriodSelect({ value, onChange, className }: { value: Period; onChange: (period: Period) => void; className?: string }) {
  return (
    <Select
      aria-label={t('transactions.period.label')}
      options={PERIODS.map((period) => ({ value: period, label: periodName(period) }))}
      value={value}
      onValueChange={onChange}
      {...(className ? { className } : {})}
    />
  );
}
