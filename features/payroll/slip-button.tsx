// "Simpan slip": a full button (slip card) or a round icon button (line view).
import { Download, Loader2 } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import type { Me } from '../../core/me';
import { Button } from '../../core/ui/button';
import { iconButtonClass } from '../../core/ui/styles';
import type { PayrollLine, PayrollPeriod } from './period-api';
import { slipFileName, slipInput, useSlipSave } from './slip-download';

export interface SlipButtonProps {
  me: Me;
  period: PayrollPeriod;
  line: PayrollLine;
  /** The principal's role is printed, except when a manager saves from the line view. */
  withRole: boolean;
  round?: boolean;
}

export function SlipButton({ me, period, line, withRole, round = false }: SlipButtonProps) {
  const { saving, save } = useSlipSave();
  const start = () => save(() => ({ input: slipInput(me, period, line, { withRole }), fileName: slipFileName(period, line.employeeDisplayName) }));
  const label = saving ? t('payPeriods.slip.preparing') : t('payPeriods.slip.save');
  if (round) {
    return (
      <button type="button" className={iconButtonClass} title={t('payPeriods.slip.save')} aria-label={label} disabled={saving} onClick={start}>
        {saving ? <Loader2 aria-hidden className="size-5 animate-spin" /> : <Download aria-hidden className="size-5" />}
      </button>
    );
  }
  return (
    <Button variant="outline" disabled={saving} aria-busy={saving || undefined} onClick={start}>
      {saving ? <Loader2 aria-hidden className="size-4 animate-spin" /> : <Download aria-hidden className="size-4" />}
      {label}
    </Button>
  );
}
