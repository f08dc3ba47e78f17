// The payslip page: what the slip shows of a payroll line, laid out on A4 as
// a display list for the PDF writer.
import { formatRupiah, spellRupiah } from '../../core/money';
import { companyCutPercent, compensationLabels, expectedWage, isAdjusted, jobRevenue, paidDays, periodStatus } from './pay-figures';
import type { PayrollLine } from './period-api';
import { fitText, textWidth, type DisplayList, type TextRun } from './slip-pdf';

export interface SlipInput {
  organizationName: string;
  /** "1 Jan 2025 – 31 Jan 2025", or one date. */
  periodSpan: string;
  /** "Januari 2025". */
  periodLabel: string;
  payDate?: string;
  generatedAt: string;
  roleName?: string;
  status: string;
  line: PayrollLine;
}

const NAVY = '0.059 0.090 0.165';
const MUTED = '0.392 0.455 0.545';
const BLUE = '0.145 0.388 0.922';
const WHITE = '1 1 1';
const LIGHT = '0.886 0.910 0.941';
const BAND = '0.945 0.961 0.976';

const LEFT = 48;
const RIGHT = 547;
const RIGHT_COLUMN = 318;
const LEFT_VALUES = 128;
const RIGHT_VALUES = 402;
const INNER_LEFT = 58;
const INNER_RIGHT = 537;
const FULL_WIDTH = 499;

interface SlipRow {
  label: string;
  amount: number;
  detail?: string;
}

/** Income rows, each only when its amount is above 0. */
export function incomeRows(line: PayrollLine): SlipRow[] {
  const rows: SlipRow[] = [];
  const adjusted = isAdjusted(line);
  let wageDetail: string | undefined;
  if (!adjusted && line.paidAttendanceDays > 0 && expectedWage(line) === line.fixedSalary) {
    wageDetail = `${formatRupiah(line.baseSalary)} × ${paidDays(line)} hari`;
  } else if (adjusted) wageDetail = 'ada penyesuaian';
  rows.push({ label: 'Gaji Pokok', amount: line.fixedSalary, detail: wageDetail });
  const cut = companyCutPercent(line);
  const jobDetail = [line.jobCount > 0 ? `${line.jobCount} pekerjaan` : '', cut !== undefined ? `potongan ${cut}%` : ''].filter(Boolean).join(' · ');
  rows.push({ label: 'Bagi Ongkos', amount: line.jobEmployeeShare, detail: jobDetail || undefined });
  rows.push({ label: 'Bonus Transaksi', amount: line.transactionBonus });
  rows.push({ label: 'Bonus Kehadiran', amount: line.bonus });
  const mealDetail = line.mealEligibleDays > 0 && line.mealAllowanceRate > 0 ? `${line.mealEligibleDays} hari × ${formatRupiah(line.mealAllowanceRate)}` : undefined;
  rows.push({ label: 'Uang makan', amount: line.mealAllowance, detail: mealDetail });
  return rows.filter((row) => row.amount > 0);
}

export function deductionRows(line: PayrollLine): SlipRow[] {
  return [
    { label: 'Potongan kasbon', amount: line.kasbonDeduction },
    { label: 'Potongan lain', amount: line.otherDeduction + line.attendanceDeduction },
  ].filter((row) => row.amount > 0);
}

class Page {
  readonly list: DisplayList = { boxes: [], rules: [], texts: [] };

  text(x: number, y: number, size: number, text: string, colour: string, extra: Partial<TextRun> = {}): void {
    this.list.texts.push({ x, y, size, text, colour, ...extra });
  }

  fitted(x: number, y: number, text: string, width: number, size: number, min: number, colour: string, bold = false): void {
    const fit = fitText(text, width, size, min, bold);
    this.text(x, y, fit.size, fit.text, colour, { bold });
  }

  rule(y: number, width: number, colour: string): void {
    this.list.rules.push({ y, x1: LEFT, x2: RIGHT, width, colour });
  }

  /** A titled section of amounts with its total; answers the y below it. */
  section(top: number, title: string, rows: SlipRow[], placeholder: string, totalLabel: string, total: number): number {
    this.list.boxes.push({ x: LEFT, y: top, w: FULL_WIDTH, h: 22, colour: BAND });
    this.text(INNER_LEFT, top + 15, 9, title, NAVY, { bold: true });
    this.text(INNER_RIGHT, top + 15, 9, 'JUMLAH', NAVY, { bold: true, align: 'right' });
    let y = top + 22;
    const shown = rows.length > 0 ? rows : [{ label: placeholder, amount: 0 }];
    for (const row of shown) {
      const colour = rows.length > 0 ? NAVY : MUTED;
      this.text(INNER_LEFT, y + 16, 10, row.label, colour);
      if (row.detail) {
        const x = INNER_LEFT + 1.08 * textWidth(row.label, 10) + 8;
        this.fitted(x, y + 16, row.detail, 427 - x, 8.5, 7, MUTED);
      }
      this.text(INNER_RIGHT, y + 16, 10, formatRupiah(row.amount), colour, { align: 'right' });
      y += 24;
      this.rule(y, 0.6, LIGHT);
    }
    this.text(INNER_LEFT, y + 17, 10, totalLabel, NAVY, { bold: true });
    this.text(INNER_RIGHT, y + 17, 10, formatRupiah(total), NAVY, { bold: true, align: 'right' });
    y += 26;
    this.rule(y, 0.9, NAVY);
    return y;
  }
}

export function slipPage(slip: SlipInput): DisplayList {
  const { line } = slip;
  const page = new Page();
  page.fitted(LEFT, 64, slip.organizationName, 300, 15, 10, NAVY, true);
  page.text(RIGHT, 64, 16, 'SLIP GAJI', BLUE, { bold: true, align: 'right' });
  page.text(RIGHT, 80, 9.5, `Periode ${slip.periodLabel}`, MUTED, { align: 'right' });
  page.rule(94, 1.5, BLUE);

  const left: Array<[string, string]> = [['Nama', line.employeeDisplayName]];
  if (slip.roleName) left.push(['Jabatan', slip.roleName]);
  left.push(['Jenis gaji', compensationLabels[line.compensationType] ?? line.compensationType]);
  const right: Array<[string, string]> = [
    ['Periode', slip.periodSpan],
    ['Status', periodStatus(slip.status).label],
  ];
  if (slip.payDate) right.push(['Tanggal bayar', slip.payDate]);
  const revenue = jobRevenue(line);
  if (revenue > 0) right.push(['Pemasukan tercatat', formatRupiah(revenue)]);
  left.forEach(([label, value], i) => {
    const y = 122 + 17 * i;
    page.text(LEFT, y, 9.5, label, MUTED);
    page.fitted(LEFT_VALUES, y, value, 174, 10, 8, NAVY, i === 0);
  });
  right.forEach(([label, value], i) => {
    const y = 122 + 17 * i;
    page.text(RIGHT_COLUMN, y, 9.5, label, MUTED);
    page.fitted(RIGHT_VALUES, y, value, 145, 10, 8, NAVY);
  });

  let y = 122 + 17 * Math.max(left.length, right.length) + 12;
  y = page.section(y, 'PENDAPATAN', incomeRows(line), 'Tidak ada pendapatan', 'Total', line.gross) + 16;
  const deductions = line.kasbonDeduction + line.otherDeduction + line.attendanceDeduction;
  y = page.section(y, 'POTONGAN', deductionRows(line), 'Tidak ada potongan', 'Potongan kasbon, dll', deductions) + 22;

  page.list.boxes.push({ x: LEFT, y, w: FULL_WIDTH, h: 60, colour: BLUE });
  page.text(64, y + 25, 10, 'SISA DITERIMA', WHITE, { bold: true });
  page.fitted(64, y + 43, spellRupiah(line.net), 289, 8.5, 7, WHITE);
  page.text(531, y + 37, 20, formatRupiah(line.net), WHITE, { bold: true, align: 'right' });
  y += 90;

  page.rule(y, 0.6, LIGHT);
  page.text(LEFT, y + 14, 8, `Dibuat otomatis oleh Wirasta · ${slip.generatedAt}`, MUTED);
  page.text(RIGHT, y + 14, 8, 'Rahasia, hanya untuk karyawan ybs.', MUTED, { align: 'right' });
  return page.list;
}
