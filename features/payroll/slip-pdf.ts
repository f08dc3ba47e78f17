// A small one-page PDF writer: an A4 page drawn from a display list of boxes,
// rules and text runs in the two standard Helvetica faces (WinAnsi), with its
// own width estimate for fitting text. No fonts are embedded, so every string
// is reduced to what WinAnsi can show and the file stays plain ASCII.

export const PAGE_WIDTH = 595;
export const PAGE_HEIGHT = 842;

export type Align = 'left' | 'right' | 'center';

export interface TextRun {
  x: number;
  /** Baseline, from the top of the page. */
  y: number;
  size: number;
  text: string;
  /** "r g b", each 0–1, as written into the file. */
  colour: string;
  bold?: boolean;
  align?: Align;
}

export interface Rule {
  y: number;
  x1: number;
  x2: number;
  width: number;
  colour: string;
}

export interface Box {
  x: number;
  /** Top edge, from the top of the page. */
  y: number;
  w: number;
  h: number;
  colour: string;
}

export interface DisplayList {
  boxes: Box[];
  rules: Rule[];
  texts: TextRun[];
}

const NARROW = new Set([...'ijlI.,:;\'!|`()[]{} ']);
const CAPITALS: Record<string, number> = {
  A: 667, B: 667, C: 722, D: 722, E: 667, F: 611, G: 778, H: 722, J: 500, K: 667, L: 556, M: 833, N: 722,
  O: 778, P: 667, Q: 778, R: 722, S: 667, T: 611, U: 722, V: 667, W: 944, X: 667, Y: 667, Z: 611,
};

function charWidth(ch: string): number {
  if (ch >= '0' && ch <= '9') return 556;
  if (NARROW.has(ch)) return 278;
  if (ch === '\u2026') return 1000;
  if (ch === 'm') return 833;
  if (ch === 'w') return 722;
  return CAPITALS[ch] ?? 520;
}

const isLetter = (ch: string) => /^[A-Za-z]$/.test(ch);

/** Estimated width in points of `text` at `size`; bold letters are 8 % wider. */
export function textWidth(text: string, size: number, bold = false): number {
  let thousandths = 0;
  for (const ch of text) thousandths += charWidth(ch) * (bold && isLetter(ch) ? 1.08 : 1);
  return (thousandths * size) / 1000;
}

const TRAILING_INVISIBLE = /[\s\u200b-\u200d\u2060\ufeff]+$/u;

/**
 * Fits `text` into `width`: one point smaller at a time while above `min`
 * (8.5 with minimum 7 tries 8.5, 7.5 and 6.5), then, if still too wide, cut
 * from the end with "…".
 */
export function fitText(text: string, width: number, size: number, min: number, bold = false): { text: string; size: number } {
  let fitted = size;
  while (fitted > min && textWidth(text, fitted, bold) > width) fitted -= 1;
  if (textWidth(text, fitted, bold) <= width) return { text, size: fitted };
  const chars = [...text];
  let cut = '';
  for (let keep = chars.length - 1; keep >= 1; keep--) {
    cut = `${chars.slice(0, keep).join('').replace(TRAILING_INVISIBLE, '')}\u2026`;
    if (textWidth(cut, fitted, bold) <= width) break;
  }
  return { text: cut || '\u2026', size: fitted };
}

const WIN_ANSI_EXTRAS: Record<string, string> = { '\u00d7': '\\327', '\u2013': '\\226', '\u2014': '\\227', '\u2026': '\\205' };

/** A PDF string literal in WinAnsi: escapes, octal codes, "?" for what the encoding lacks. */
export function pdfString(text: string): string {
  let out = '(';
  for (const ch of text) {
    const code = ch.codePointAt(0)!;
    if (ch === '\\' || ch === '(' || ch === ')') out += `\\${ch}`;
    else if (WIN_ANSI_EXTRAS[ch]) out += WIN_ANSI_EXTRAS[ch];
    else if (code >= 0xa0 && code <= 0xff) out += `\\${code.toString(8)}`;
    else if (code > 0x7e) out += '?';
    else out += ch;
  }
  return `${out})`;
}

/** Shortest decimal form, after rounding to 2 decimals. */
function num(value: number): string {
  const rounded = Math.round(value * 100) / 100;
  return String(Object.is(rounded, -0) ? 0 : rounded);
}

const flip = (y: number) => PAGE_HEIGHT - y;

function alignedX(run: TextRun): number {
  const width = textWidth(run.text, run.size, run.bold);
  if (run.align === 'right') return run.x - width;
  if (run.align === 'center') return run.x - width / 2;
  return run.x;
}

export function contentStream(list: DisplayList): string {
  const lines: string[] = [];
  for (const b of list.boxes) lines.push(`${b.colour} rg`, `${num(b.x)} ${num(flip(b.y + b.h))} ${num(b.w)} ${num(b.h)} re f`);
  for (const r of list.rules) {
    const y = num(flip(r.y));
    lines.push(`${r.colour} RG`, `${num(r.width)} w`, `${num(r.x1)} ${y} m ${num(r.x2)} ${y} l S`);
  }
  lines.push('BT');
  let colour: string | undefined;
  for (const run of list.texts) {
    if (run.colour !== colour) lines.push(`${run.colour} rg`);
    colour = run.colour;
    lines.push(`/${run.bold ? 'F2' : 'F1'} ${num(run.size)} Tf`, `1 0 0 1 ${num(alignedX(run))} ${num(flip(run.y))} Tm`, `${pdfString(run.text)} Tj`);
  }
  lines.push('ET');
  return `${lines.join('\n')}\n`;
}

function font(base: string): string {
  return `<< /Type /Font /Subtype /Type1 /BaseFont /${base} /Encoding /WinAnsiEncoding >>`;
}

/** The whole file; every character is ASCII, so string offsets are byte offsets. */
export function writePdf(list: DisplayList): Uint8Array {
  const content = contentStream(list);
  const objects = [
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ${PAGE_WIDTH} ${PAGE_HEIGHT}] /Contents 4 0 R /Resources << /Font << /F1 5 0 R /F2 6 0 R >> >> >>`,
    `<< /Length ${content.length} >>\nstream\n${content}endstream`,
    font('Helvetica'),
    font('Helvetica-Bold'),
  ];
  let file = '%PDF-1.4\n';
  const offsets: number[] = [];
  objects.forEach((body, i) => {
    offsets.push(file.length);
    file += `${i + 1} 0 obj\n${body}\nendobj\n`;
  });
  const xref = file.length;
  file += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const offset of offsets) file += `${String(offset).padStart(10, '0')} 00000 n \n`;
  file += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return new TextEncoder().encode(file);
}
