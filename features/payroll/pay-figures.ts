// Display figures of payroll lines and periods. The service decides every
// amount; these only add them up, explain them and label them.
import { formatRupiah } from '../../core/money';
import { MONTHS } from '../../core/datetime';
import type { Tone } from '../../core/tones';
import { statusLabel } from '../attendance/evaluation';
import type { PayDay, PayrollLine } from './period-api';

/** Paid days with half days counted as half: 22 and 1 half day → 21,5. */
export function paidDays(line: Pick<PayrollLine, 'paidAttendanceDays' | 'halfAttendanceDays'>): string {
  const twice = line.paidAttendanceDays * 2 - line.halfAttendanceDays;
  return twice % 2 === 0 ? String(twice / 2) : `${(twice - 1) / 2},5`;
}

export function expectedWage(line: Pick<PayrollLine, 'baseSalary' | 'paidAttendanceDays' | 'halfAttendanceDays'>): number {
  const full = line.paidAttendanceDays - line.halfAttendanceDays;
  return line.baseSalary * full + Math.floor(line.baseSalary / 2) * line.halfAttendanceDays;
}

export function hasDailyWage(line: Pick<PayrollLine, 'compensationType' | 'fixedSalary'>): boolean {
  return line.compensationType !== 'percentage' || line.fixedSalary > 0;
}

export function isAdjusted(line: Pick<PayrollLine, 'customDays' | 'days'>): boolean {
  return line.customDays > 0 || (line.days ?? []).some((day: PayDay) => day.custom);
}

export function jobRevenue(line: Pick<PayrollLine, 'jobEmployeeShare' | 'jobCompanyShare'>): number {
  return line.jobEmployeeShare + line.jobCompanyShare;
}

/** The company's cut in whole percent, only when it divides exactly and both figures are above 0. */
export function companyCutPercent(line: Pick<PayrollLine, 'jobEmployeeShare' | 'jobCompanyShare'>): number | undefined {
  const revenue = jobRevenue(line);
  if (line.jobCompanyShare <= 0 || revenue <= 0) return undefined;
  const scaled = line.jobCompanyShare * 100;
  return scaled % revenue === 0 ? scaled / revenue : undefined;
}

export function periodTotal(lines: ReadonlyArray<Pick<PayrollLine, 'net'>>): number {
  return lines.reduce((sum, line) => sum + line.net, 0);
}

export const compensationLabels: Record<string, string> = { fixed: 'Gaji harian', percentage: 'Persentase', hybrid: 'Campuran' };

const periodStatuses: Record<string, { label: string; tone: Tone; downloadable: boolean; frozen: boolean }> = {
  draft: { label: 'Berjalan', tone: 'primary', downloadable: false, frozen: false },
  calculated: { label: 'Berjalan', tone: 'primary', downloadable: true, frozen: false },
  approved: { label: 'Berjalan', tone: 'primary', downloadable: true, frozen: false },
  locked: { label: 'Siap dibayar', tone: 'warning', downloadable: true, frozen: true },
  unlocking: { label: 'Sedang dibuka', tone: 'warning', downloadable: false, frozen: true },
  paid: { label: 'Dibayar', tone: 'success', downloadable: true, frozen: true },
  cancelled: { label: 'Dibatalkan', tone: 'neutral', downloadable: false, frozen: false },
};

/** Label and tone of a period status; an unknown status is shown as it is, in the primary tone. */
export function periodStatus(status: string): { label: string; tone: Tone } {
  const known = periodStatuses[status];
  return known ? { label: known.label, tone: known.tone } : { label: status, tone: 'primary' };
}

export const isDownloadable = (status: string): boolean => periodStatuses[status]?.downloadable ?? false;
export const isFrozen = (status: string): boolean => periodStatuses[status]?.frozen ?? false;

/** "Januari 2025"; a month outside 1–12 reads "2025-13". */
export function monthLabel(year: number, month: number, { nameOnly = false } = {}): string {
  const name = MONTHS[month - 1];
  if (!name || !Number.isInteger(month)) return `${year}-${String(month).padStart(2, '0')}`;
  return nameOnly ? name : `${name} ${year}`;
}

/** A day's attendance label and tone; no status reads "Tidak absen". */
export function attendanceStatus(status: string | null): { label: string; tone: Tone } {
  if (!status) return { label: 'Tidak absen', tone: 'neutral' };
  const tone: Tone = status === 'present' ? 'success' : status === 'late' || status === 'half_day' ? 'warning' : status === 'absent' ? 'danger' : 'neutral';
  return { label: statusLabel(status), tone };
}

export interface BreakdownRow {
  key: 'wage' | 'jobs' | 'transactionBonus' | 'bonus' | 'meal' | 'gross' | 'kasbon' | 'other';
  label: string;
  amount: number;
  note?: string;
  deduction?: boolean;
  strong?: boolean;
}

/** The rows explaining a line's pay; `detail` is on in the line view, off in the self view. */
export function payBreakdown(line: PayrollLine, { detail }: { detail: boolean }): BreakdownRow[] {
  const rows: BreakdownRow[] = [];
  const fixed = line.compensationType === 'fixed';
  const shown = (amount: number) => !fixed || amount > 0;
  if (hasDailyWage(line)) {
    const days = line.paidAttendanceDays > 0 ? ` · ${paidDays(line)} hari` : '';
    let note: string | undefined;
    if (isAdjusted(line)) note = 'ada penyesuaian';
    else if (line.paidAttendanceDays > 0 && line.baseSalary > 0 && expectedWage(line) === line.fixedSalary) note = `${formatRupiah(line.baseSalary)}/hari`;
    rows.push({ key: 'wage', label: `Gaji harian${days}`, amount: line.fixedSalary, note });
  }
  if (shown(line.jobEmployeeShare)) {
    const revenue = jobRevenue(line);
    const count = detail && line.jobCount > 0 ? ` · ${line.jobCount}` : '';
    let note: string | undefined;
    if (revenue > 0) note = line.jobCompanyShare <= 0 ? formatRupiah(revenue) : `${formatRupiah(revenue)} · potongan ${formatRupiah(line.jobCompanyShare)}`;
    rows.push({ key: 'jobs', label: `Bagian pekerjaan${count}`, amount: line.jobEmployeeShare, note });
  }
  if (line.transactionBonus > 0) rows.push({ key: 'transactionBonus', label: 'Bonus Transaksi', amount: line.transactionBonus });
  if (line.bonus > 0 || (detail && (line.bonusSource !== 'none' || line.bonusPresentDays != null))) {
    let note: string | undefined;
    if (line.bonusSource === 'override') note = 'Diatur manual';
    else if (line.bonusPresentDays != null && line.bonusAbsentDays != null) note = `Masuk ${line.bonusPresentDays} hari · Alpa ${line.bonusAbsentDays} hari`;
    rows.push({ key: 'bonus', label: 'Bonus Kehadiran', amount: line.bonus, note });
  }
  if (shown(line.mealAllowance)) {
    const { mealEligibleDays: days, mealAllowanceRate: rate } = line;
    const note = days > 0 && rate > 0 && days * rate === line.mealAllowance ? `${days} hari × ${formatRupiah(rate)}` : undefined;
    rows.push({ key: 'meal', label: 'Uang makan', amount: line.mealAllowance, note });
  }
  if (detail && (!fixed || line.jobEmployeeShare > 0)) rows.push({ key: 'gross', label: 'Gaji kotor', amount: line.gross, strong: true });
  if (shown(line.kasbonDeduction)) rows.push({ key: 'kasbon', label: 'Potongan kasbon', amount: line.kasbonDeduction, deduction: true });
  const other = line.otherDeduction + line.attendanceDeduction;
  if (other > 0) rows.push({ key: 'other', label: 'Potongan lain', amount: other, deduction: true });
  return rows;
}

/** A deduction above 0 reads "−Rp25.000" (U+2212); 0 reads "Rp0". */
export function deductionText(amount: number): string {
  return amount > 0 ? `\u2212${formatRupiah(amount)}` : formatRupiah(0);
}
