// What the day-pay sheet may show and send.
import { formatThousands, readRupiah } from '../../core/money';
import type { PayDay } from './period-api';

export type DayMode = 'automatic' | 'custom';

/** An editor sees every day; others only days with a status, a custom amount or pay. */
export function visibleDays(days: ReadonlyArray<PayDay>, editor: boolean): PayDay[] {
  return editor ? [...days] : days.filter((day) => day.attendanceStatus !== null || day.custom || day.amount > 0);
}

/** The sheet as it opens: a custom day starts on "Disesuaikan" with its amount. */
export function dayPreset(day: PayDay): { mode: DayMode; amountText: string; note: string } {
  return { mode: day.custom ? 'custom' : 'automatic', amountText: formatThousands(day.amount), note: day.note ?? '' };
}

export type DayRequest = { kind: 'none' } | { kind: 'clear' } | { kind: 'set'; amount: number; note: string | null };

export function dayRequest(day: PayDay, mode: DayMode, amountText: string, note: string): DayRequest {
  if (mode === 'automatic') return day.custom ? { kind: 'clear' } : { kind: 'none' };
  if (amountText.trim() === '') return { kind: 'none' };
  const amount = readRupiah(amountText);
  if (amount === undefined) return { kind: 'none' };
  return { kind: 'set', amount, note: note.trim() || null };
}

/** A monthly bonus amount: empty is 0; anything unreadable or negative is refused. */
export function extraAmount(text: string): number | undefined {
  return readRupiah(text, 0, 0);
}
