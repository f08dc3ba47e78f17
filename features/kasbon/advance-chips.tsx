// The staff view's filter chips and the choice behind them: until the user
// picks one, the default follows the pending count.
import { useState } from 'react';
import { t } from '../../core/catalogue/translate';
import { ToggleChip } from '../../core/ui/toggle-chip';
import type { AdvanceCounts } from './api';
import { CHIPS, defaultChip, type Chip } from './kasbon-rules';

export function useChip(counts: AdvanceCounts | undefined): [Chip, (chip: Chip) => void] {
  const [picked, setPicked] = useState<Chip | null>(null);
  return [picked ?? defaultChip(counts), setPicked];
}

export function AdvanceChips({ chip, onChange, counts }: { chip: Chip; onChange: (chip: Chip) => void; counts: AdvanceCounts | undefined }) {
  return (
    <div role="group" aria-label={t('kasbon.filter')} className="flex flex-wrap gap-2">
      {CHIPS.map((c) => (
        <ToggleChip key={c} pressed={chip === c} onPressedChange={() => onChange(c)}>
          {t(`kasbon.chip.${c}`)}
          {c === 'pending' && counts ? <span className="tabular-nums">{counts.pending}</span> : null}
        </ToggleChip>
      ))}
    </div>
  );
}
