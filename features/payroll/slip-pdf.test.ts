import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { payLine } from './pay-test-lines';
import { slipFileName } from './slip-download';
import { slipPage, type SlipInput } from './slip-page';
import { contentStream, fitText, pdfString, textWidth, writePdf } from './slip-pdf';

const slip = (fields: Partial<SlipInput> = {}): SlipInput => ({
  organizationName: 'Bengkel Maju Jaya',
  periodSpan: '1 Jan 2026 – 31 Jan 2026',
  periodLabel: 'Januari 2026',
  generatedAt: '3 Feb 2026 09:15',
  roleName: 'Mekanik',
  status: 'paid',
  payDate: '2 Feb 2026',
  line: payLine({
    employeeDisplayName: 'Budi Santoso',
    baseSalary: 100_000,
    fixedSalary: 2_150_000,
    paidAttendanceDays: 22,
    halfAttendanceDays: 1,
    mealAllowance: 300_000,
    mealEligibleDays: 20,
    mealAllowanceRate: 15_000,
    gross: 2_450_000,
    kasbonDeduction: 200_000,
    net: 2_250_000,
  }),
  ...fields,
});

const text = (bytes: Uint8Array) => new TextDecoder().decode(bytes);

describe('strings', () => {
  it.each([
    ['Budi—Santoso', '(Budi\\227Santoso)'],
    ['José', '(Jos\\351)'],
    ['Łukasz ł', '(?ukasz ?)'],
    ['a (b) \\ c', '(a \\(b\\) \\\\ c)'],
    ['2 hari × Rp15.000 – …', '(2 hari \\327 Rp15.000 \\226 \\205)'],
    ['Rp1 · 😀', '(Rp1 \\267 ?)'],
  ])('%s → %s', (input, encoded) => {
    expect(pdfString(input)).toBe(encoded);
  });
});

describe('fitting', () => {
  it('steps down a point at a time past the minimum: 8.5, 7.5, 6.5', () => {
    const words = 'Dua juta lima ratus ribu lima ratus rupiah';
    const width = textWidth(words, 6.5) + 0.01;
    expect(textWidth(words, 7.5)).toBeGreaterThan(width);
    expect(fitText(words, width, 8.5, 7)).toEqual({ text: words, size: 6.5 });
  });

  it('shrinks a long organization name to 10 pt, then cuts it with "…"', () => {
    const name = 'Koperasi Karyawan Bengkel dan Suku Cadang Motor Maju Jaya Sentosa Abadi';
    const fit = fitText(name, 300, 15, 10, true);
    expect(fit.size).toBe(10);
    expect(fit.text.endsWith('\u2026')).toBe(true);
    expect(fit.text.length).toBeLessThan(name.length);
    expect(textWidth(fit.text, 10, true)).toBeLessThanOrEqual(300);
    // Trailing spaces before the ellipsis are dropped.
    expect(fitText('Ab cd', textWidth('Ab\u2026', 10), 10, 10).text).toBe('Ab\u2026');
  });

  it('counts bold letters 8 % wider, digits and marks not', () => {
    expect(textWidth('Wi1.', 10)).toBeCloseTo((944 + 278 + 556 + 278) / 100);
    expect(textWidth('Wi1.', 10, true)).toBeCloseTo((944 * 1.08 + 278 * 1.08 + 556 + 278) / 100);
  });
});

describe('file', () => {
  it('points every xref entry, startxref and /Length at the right bytes', () => {
    const bytes = writePdf(slipPage(slip()));
    const file = text(bytes);
    expect(bytes.length).toBe(file.length); // plain ASCII
    const xref = file.indexOf('\nxref\n') + 1;
    expect(file).toContain(`startxref\n${xref}\n%%EOF\n`);
    const entries = file.slice(xref).split('\n').slice(3, 9);
    entries.forEach((entry, i) => {
      expect(entry).toMatch(/^\d{10} 00000 n $/);
      expect(file.slice(Number(entry.slice(0, 10)))).toMatch(new RegExp(`^${i + 1} 0 obj\\n`));
    });
    const length = Number(/\/Length (\d+)/.exec(file)![1]);
    const start = file.indexOf('stream\n') + 'stream\n'.length;
    expect(file.slice(start + length)).toMatch(/^endstream\n/);
  });

  it('writes boxes, then rules, then text with colour only on change', () => {
    const stream = contentStream({
      boxes: [{ x: 48, y: 100, w: 499, h: 22, colour: '1 1 1' }],
      rules: [{ y: 94, x1: 48, x2: 547, width: 1.5, colour: '0 0 1' }],
      texts: [
        { x: 547, y: 64, size: 16, text: 'A', colour: '0 0 0', bold: true, align: 'right' },
        { x: 48, y: 80.333, size: 9.5, text: 'b', colour: '0 0 0' },
      ],
    });
    expect(stream).toBe(
      ['1 1 1 rg', '48 720 499 22 re f', '0 0 1 RG', '1.5 w', '48 748 m 547 748 l S', 'BT', '0 0 0 rg', '/F2 16 Tf',
        `1 0 0 1 ${Math.round((547 - 16 * 0.667 * 1.08) * 100) / 100} 778 Tm`, '(A) Tj', '/F1 9.5 Tf', '1 0 0 1 48 761.67 Tm', '(b) Tj', 'ET', ''].join('\n'),
    );
  });

  it('passes qpdf, and pdftotext reads the slip back', () => {
    const dir = mkdtempSync(join(tmpdir(), 'slip-'));
    const check = (name: string, input: SlipInput) => {
      const file = join(dir, name);
      writeFileSync(file, writePdf(slipPage(input)));
      execFileSync('qpdf', ['--check', file]); // throws on a non-zero exit
      return { words: execFileSync('pdftotext', ['-layout', file, '-']).toString(), fonts: execFileSync('pdffonts', [file]).toString() };
    };
    const paid = check('paid.pdf', slip());
    for (const expected of ['Budi Santoso', 'Periode Januari 2026', 'Dua juta dua ratus lima puluh ribu rupiah', 'Rp2.250.000', 'Rp100.000 × 21,5 hari', 'Potongan kasbon', 'Tanggal bayar']) {
      expect(paid.words).toContain(expected);
    }
    expect(paid.fonts).toMatch(/Helvetica-Bold\s+Type 1/);
    expect(paid.fonts).toMatch(/Helvetica\s+Type 1/);

    const empty = check('empty.pdf', slip({ payDate: undefined, roleName: undefined, status: 'calculated', line: payLine({ employeeDisplayName: 'Siti — Aminah' }) }));
    for (const expected of ['Tidak ada pendapatan', 'Tidak ada potongan', 'Nol rupiah', 'Siti — Aminah']) expect(empty.words).toContain(expected);
    expect(empty.words).not.toContain('Tanggal bayar');
  });
});

describe('file names', () => {
  const period = { period: '2026-01', year: 2026, month: 1 };
  it.each([
    ["Budi O'Neil", period, 'slip-gaji-2026-01-Budi-ONeil.pdf'],
    ['Дмитрий', period, 'slip-gaji-2026-01-karyawan.pdf'],
    ['', period, 'slip-gaji-2026-01-karyawan.pdf'],
    ['Budi Santoso', { ...period, period: '../2026-01' }, 'slip-gaji-..2026-01-Budi-Santoso.pdf'],
    ['Budi', { ...period, period: '../x\\y' }, 'slip-gaji-..xy-Budi.pdf'],
    ['Budi', { ...period, period: '/\\' }, 'slip-gaji-2026-01-Budi.pdf'],
    ['A'.repeat(100), period, `slip-gaji-2026-01-${'A'.repeat(58)}.pdf`],
  ])('%s in %o → %s', (name, p, expected) => {
    expect(slipFileName(p, name)).toBe(expected);
  });
});
