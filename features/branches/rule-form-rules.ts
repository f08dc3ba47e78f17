// The attendance rule form: its texts as edited, the request body they give,
// and the edits the window and weekday controls make.
import { minutesToTime, timeToMinutes } from '../../core/datetime';
import { formatThousands, readRupiah } from '../../core/money';
import type { AttendanceRule, RuleBody, WindowStatus, WorkingWindow } from './api';
import type { Validated } from './branch-form-rules';

export interface WindowForm {
  start: string;
  end: string;
  status: WindowStatus;
  /** As typed. */
  score: string;
  mealEligible: boolean;
}

export interface RuleForm {
  workingDays: number[];
  windows: WindowForm[];
  /** Rupiah text with dot grouping; empty for none. */
  mealAmount: string;
  selfieRequired: boolean;
  /** HH:MM; empty for no clock-out reminder. */
  workEndTime: string;
}

export type RuleFormError = 'noWorkingDay' | 'meal' | 'window';

export function ruleFormOf(rule: AttendanceRule): RuleForm {
  return {
    workingDays: [...rule.workingDays],
    windows: rule.windows.map((w) => ({ ...w, score: String(w.score) })),
    mealAmount: rule.mealAllowanceAmount === 0 ? '' : formatThousands(rule.mealAllowanceAmount),
    selfieRequired: rule.selfieRequired,
    workEndTime: rule.workEndTime ?? '',
  };
}

/** The HH:MM a time text starts with, when it is a real time of day. */
function readTime(text: string): string | undefined {
  return timeToMinutes(text) === undefined ? undefined : text.slice(0, 5);
}

function readWindow(form: WindowForm): WorkingWindow | undefined {
  if (!/^\d+$/.test(form.score)) return undefined;
  const score = Number(form.score);
  const start = readTime(form.start);
  const end = readTime(form.end);
  if (score > 100 || start === undefined || end === undefined) return undefined;
  // A window that ends before it starts would never hold a clock-in.
  if (end < start) return undefined;
  return { start, end, status: form.status, score, mealEligible: form.mealEligible };
}

export function validateRule(form: RuleForm): Validated<RuleBody, RuleFormError> {
  if (form.workingDays.length === 0) return { ok: false, error: 'noWorkingDay' };
  const mealAllowanceAmount = readRupiah(form.mealAmount, 0, 0);
  if (mealAllowanceAmount === undefined) return { ok: false, error: 'meal' };
  const windows = form.windows.map(readWindow);
  if (windows.length === 0 || windows.some((w) => w === undefined)) return { ok: false, error: 'window' };
  let workEndTime: string | null = null;
  if (form.workEndTime !== '') {
    const end = readTime(form.workEndTime);
    if (end === undefined) return { ok: false, error: 'window' };
    workEndTime = end;
  }
  return {
    ok: true,
    value: {
      workingDays: form.workingDays,
      selfieRequired: form.selfieRequired,
      clockOutRequired: true,
      mealAllowanceAmount,
      workEndTime,
      windows: windows as WorkingWindow[],
    },
  };
}

const NOON = 12 * 60;
const LAST_START = 23 * 60 + 58;

/**
 * The window "Tambah jendela" adds: the morning window on an empty list,
 * otherwise an hour of half day right after the last window in the list.
 */
export function nextWindow(windows: readonly WindowForm[]): WindowForm {
  const last = windows.at(-1);
  if (last === undefined) return { start: '06:00', end: '08:59', status: 'present', score: '100', mealEligible: true };
  const start = Math.min((timeToMinutes(last.end) ?? NOON) + 1, LAST_START);
  return { start: minutesToTime(start), end: minutesToTime(start + 59), status: 'half_day', score: '50', mealEligible: false };
}

/** Switches a weekday on or off; the list stays in ascending order. */
export function toggleWorkingDay(days: readonly number[], day: number): number[] {
  return days.includes(day) ? days.filter((d) => d !== day) : [...days, day].sort((a, b) => a - b);
}
