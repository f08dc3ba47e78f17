// The reports screen's display figures: the starting kind, the month
// choices and their labels, the transactions report's revenue, weekly bars
// and payment mix, and the name a downloaded PDF is saved under.
import type { BarColumn } from '../../core/charts/bar-columns';
import { formatMonth } from '../../core/datetime';
import type { LayoutMode } from '../../core/layout';
import { formatRupiah, formatRupiahShort } from '../../core/money';
import type { Report, ReportKind } from './api';
import { kindLabel } from './report-layout';
import { reports } from './texts';

const SHORT_MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'Mei', 'Jun', 'Jul', 'Agu', 'Sep', 'Okt', 'Nov', 'Des'] as const;
const MONTH_CHOICES = 12;

export function defaultKind(mode: LayoutMode): ReportKind {
  return mode === 'mobile' ? 'operational' : 'transactions';
}

/** The year-month (YYYY-MM) of a date. */
export function monthOf(date: string): string {
  return date.slice(0, 7);
}

function monthParts(month: string): { year: number; month: number } {
  const [year, monthNumber] = month.split('-').map(Number);
  return { year: year ?? 0, month: monthNumber ?? 0 };
}

function daysInMonth(year: number, month: number): number {
  return new Date(Date.UTC(year, month, 0)).getUTCDate();
}

/** The month of `today` and the eleven before it, newest first; without `today` only the chosen month. */
export function monthChoices(today: string | undefined, chosen: string): string[] {
  if (!today || !/^\d{4}-\d{2}/.test(today)) return [chosen];
  const { year, month } = monthParts(monthOf(today));
  return Array.from({ length: MONTH_CHOICES }, (_, back) => {
    const index = year * 12 + (month - 1) - back;
    return `${Math.floor(index / 12)}-${String((index % 12) + 1).padStart(2, '0')}`;
  });
}

/** Phones: "1 – 29 Feb 2024"; the desktop modes: "Februari 2024". */
export function monthLabel(month: string, mode: LayoutMode): string {
  if (mode !== 'mobile') return formatMonth(month);
  const { year, month: monthNumber } = monthParts(month);
  const short = SHORT_MONTHS[monthNumber - 1];
  if (!short) return month;
  return `1 – ${daysInMonth(year, monthNumber)} ${short} ${year}`;
}

function amount(figures: Readonly<Record<string, unknown>> | undefined, field: string): number {
  const value = figures?.[field];
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

/** Cash + non-cash + deposit; a missing number counts as 0. */
export function takings(figures: Readonly<Record<string, unknown>> | undefined): number {
  return amount(figures, 'cashTotal') + amount(figures, 'nonCashTotal') + amount(figures, 'depositTotal');
}

/**
 * The weekly columns. The current week ("M" + ⌈day ÷ 7⌉) is found only when
 * `today` lies within the report's range: then later weeks are not drawn and
 * every other week is faded.
 */
export function weekColumns(report: Pick<Report, 'from' | 'to' | 'today' | 'series'>): BarColumn[] {
  const series = report.series ?? [];
  const today = report.today;
  const current = today && today >= report.from && today <= report.to ? `M${Math.ceil(Number(today.slice(8, 10)) / 7)}` : undefined;
  const currentIndex = current === undefined ? -1 : series.findIndex((week) => week.label === current);
  const drawn = currentIndex >= 0 ? series.slice(0, currentIndex + 1) : series;
  return drawn.map((week, index) => {
    const total = Number.isFinite(week.total) ? week.total : 0;
    return {
      key: week.label,
      value: total,
      label: reports.week({ n: week.label.replace(/^M/, '') }),
      caption: formatRupiahShort(total),
      title: reports.weekTitle({ label: week.label, total: formatRupiah(total) }),
      emphasis: currentIndex >= 0 && index !== currentIndex ? 'faded' : 'strong',
    };
  });
}

export interface MixPart {
  field: 'cashTotal' | 'nonCashTotal' | 'depositTotal';
  label: string;
  amount: number;
  /** amount ÷ revenue × 100, rounded; 0 without revenue. */
  percent: number;
}

export function paymentMix(totals: Readonly<Record<string, unknown>> | undefined): MixPart[] {
  const revenue = takings(totals);
  return (['cashTotal', 'nonCashTotal', 'depositTotal'] as const).map((field) => {
    const value = amount(totals, field);
    return { field, label: reports.field[field], amount: value, percent: revenue === 0 ? 0 : Math.round((value / revenue) * 100) };
  });
}

/** Where the service's name does not fit: "laporan-" and the kind's label in lower case. */
export function fallbackFileName(kind: ReportKind): string {
  return `laporan-${kindLabel(kind).toLowerCase()}.pdf`;
}
