// "Riwayat kompensasi": every pay scheme period with its phase.
import { t } from '../../core/catalogue/translate';
import { formatDate } from '../../core/datetime';
import { useLayout } from '../../core/layout';
import { formatRupiah } from '../../core/money';
import { SheetOrDialog } from '../../core/ui/sheet-or-dialog';
import type { PayPeriod } from './api';
import { periodPhases, type PeriodPhase } from './employee-form-rules';
import { TonePill } from '../../core/ui/tone-pill';

/** What a period pays: the wage, the share, or both. */
export function periodTitle(period: Pick<PayPeriod, 'type' | 'baseSalary' | 'employeeSharePercent'>): string {
  const wage = t('employees.perDay', { amount: formatRupiah(period.baseSalary) });
  const share = t('employees.percent', { n: period.employeeSharePercent });
  if (period.type === 'fixed') return wage;
  if (period.type === 'percentage') return share;
  return `${wage} + ${share}`;
}

export function HistorySheet({ history, today, open, onOpenChange }: { history: PayPeriod[]; today: string; open: boolean; onOpenChange: (open: boolean) => void }) {
  const { wide } = useLayout();
  const phases = periodPhases(history, today);
  return (
    <SheetOrDialog open={open} onOpenChange={onOpenChange} title={t('employees.detail.history')} variant={wide ? 'dialog' : 'sheet'}>
      <ul className="divide-y divide-line">
        {history.map((period, index) => (
          <li key={period.id} className="flex items-center gap-3 py-3">
            <div className="min-w-0 flex-1">
              <p className="font-medium tabular-nums">{periodTitle(period)}</p>
              <p className="text-[13px] text-ink-muted">
                {t(`employees.payType.${period.type}`)} ·{' '}
                {period.effectiveUntil
                  ? t('employees.detail.range', { from: formatDate(period.effectiveFrom), until: formatDate(period.effectiveUntil) })
                  : t('employees.detail.sinceShort', { from: formatDate(period.effectiveFrom) })}
              </p>
            </div>
            <PhasePill phase={phases[index]!} />
          </li>
        ))}
      </ul>
    </SheetOrDialog>
  );
}

export function PhasePill({ phase }: { phase: PeriodPhase }) {
  const tone = phase === 'current' ? 'success' : phase === 'upcoming' ? 'primary' : 'neutral';
  return <TonePill tone={tone}>{t(`employees.detail.phase.${phase}`)}</TonePill>;
}
