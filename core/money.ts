// Every amount is a whole number of Rupiah within the exactly representable
// integer range. The formatters refuse anything else loudly: a fraction or an
// unsafe integer means the data is already wrong, and printing it rounded
// would hide that.

export const FRACTION_ERROR = 'Jumlah uang harus integer Rupiah, bukan pecahan.';
export const UNSAFE_ERROR = 'Jumlah uang di luar rentang integer aman.';
export const NOT_AN_AMOUNT_ERROR = 'Masukkan jumlah dalam Rupiah (angka utuh).';
const SPELL_RANGE_ERROR = 'Jumlah uang di luar rentang ejaan (di bawah 1.000 triliun).';

/** A value that breaks the money contract (a fraction or an unsafe integer). */
export class MoneyContractError extends RangeError {
  override name = 'MoneyContractError';
}

function assertAmount(amount: number): void {
  if (Number.isFinite(amount) && !Number.isInteger(amount)) throw new MoneyContractError(FRACTION_ERROR);
  if (!Number.isSafeInteger(amount)) throw new MoneyContractError(UNSAFE_ERROR);
}

/** Puts "." between groups of three digits, counted from the right. */
function groupDigits(digits: string): string {
  let grouped = digits.slice(0, digits.length % 3 || 3);
  for (let i = grouped.length; i < digits.length; i += 3) grouped += `.${digits.slice(i, i + 3)}`;
  return grouped;
}

function sign(amount: number): string {
  return amount < 0 ? '-' : '';
}

/** 1500000 → "Rp1.500.000", -2500 → "-Rp2.500". */
export function formatRupiah(amount: number): string {
  assertAmount(amount);
  return `${sign(amount)}Rp${groupDigits(String(Math.abs(amount)))}`;
}

/** 1500000 → "1.500.000": the grouped digits without "Rp". */
export function formatThousands(amount: number): string {
  assertAmount(amount);
  return `${sign(amount)}${groupDigits(String(Math.abs(amount)))}`;
}

const SHORT_UNITS = [
  { size: 1_000_000_000, suffix: 'M' },
  { size: 1_000_000, suffix: 'jt' },
  { size: 1_000, suffix: 'rb' },
] as const;

/** Integer division rounded toward zero, on integers only so no rounding can creep in. */
function wholeTimes(value: number, divisor: number): number {
  return (value - (value % divisor)) / divisor;
}

/** 1250000 → "Rp1,2 jt"; tenths are cut, never rounded up. */
export function formatRupiahShort(amount: number): string {
  assertAmount(amount);
  const abs = Math.abs(amount);
  const unit = SHORT_UNITS.find((u) => abs >= u.size);
  if (!unit) return `${sign(amount)}Rp${abs}`;
  const tenths = wholeTimes(abs, unit.size / 10);
  const tenth = tenths % 10;
  const whole = groupDigits(String(wholeTimes(tenths, 10)));
  return `${sign(amount)}Rp${whole}${tenth === 0 ? '' : `,${tenth}`} ${unit.suffix}`;
}

const DIGIT_WORDS = ['', 'satu', 'dua', 'tiga', 'empat', 'lima', 'enam', 'tujuh', 'delapan', 'sembilan'] as const;

const SPELL_GROUPS = [
  { size: 1_000_000_000_000, word: 'triliun' },
  { size: 1_000_000_000, word: 'miliar' },
  { size: 1_000_000, word: 'juta' },
  { size: 1_000, word: 'ribu' },
] as const;

const SPELL_LIMIT = 1_000 * 1_000_000_000_000;

/** The words of a count from 1 to 999. */
function spellBelowThousand(n: number): string[] {
  const words: string[] = [];
  const hundreds = Math.floor(n / 100);
  const rest = n % 100;
  if (hundreds === 1) words.push('seratus');
  else if (hundreds > 1) words.push(DIGIT_WORDS[hundreds]!, 'ratus');
  if (rest === 10) words.push('sepuluh');
  else if (rest === 11) words.push('sebelas');
  else if (rest >= 12 && rest <= 19) words.push(DIGIT_WORDS[rest - 10]!, 'belas');
  else if (rest >= 20) {
    words.push(DIGIT_WORDS[Math.floor(rest / 10)]!, 'puluh');
    if (rest % 10 !== 0) words.push(DIGIT_WORDS[rest % 10]!);
  } else if (rest > 0) words.push(DIGIT_WORDS[rest]!);
  return words;
}

/** 1500 → "Seribu lima ratus rupiah". Amounts from 1 000 triliun on are refused. */
export function spellRupiah(amount: number): string {
  assertAmount(amount);
  let rest = Math.abs(amount);
  if (rest >= SPELL_LIMIT) throw new MoneyContractError(SPELL_RANGE_ERROR);
  const words: string[] = [];
  for (const group of SPELL_GROUPS) {
    const count = wholeTimes(rest, group.size);
    rest -= count * group.size;
    if (count === 0) continue;
    if (count === 1 && group.word === 'ribu') words.push('seribu');
    else words.push(...spellBelowThousand(count), group.word);
  }
  if (rest > 0) words.push(...spellBelowThousand(rest));
  const spelled = `${amount < 0 ? 'minus ' : ''}${words.length ? words.join(' ') : 'nol'} rupiah`;
  return spelled.charAt(0).toUpperCase() + spelled.slice(1);
}

const MAX_INPUT_DIGITS = 15;

/** The whole-Rupiah digits of a field's text: before any ",", no leading zeros, at most 15. */
function maskedDigits(text: string): string {
  const digits = text.split(',', 1)[0]!.replace(/\D/g, '');
  return digits.replace(/^0+(?=\d)/, '').slice(0, MAX_INPUT_DIGITS);
}

/**
 * The decimal part a field keeps in sight: "," and the digits after it. It is
 * kept rather than dropped so that the amount stays unreadable (and the form
 * says so) instead of later digits joining the whole Rupiah.
 */
function maskedFraction(text: string): string {
  const comma = text.indexOf(',');
  if (comma < 0) return '';
  return `,${text.slice(comma + 1).replace(/\D/g, '').slice(0, MAX_INPUT_DIGITS)}`;
}

/** The field text of a Rupiah input: "0012a34" → "1.234", "1500,5" → "1.500,5"; nothing typed stays empty. */
export function maskRupiahInput(text: string): string {
  return groupDigits(maskedDigits(text)) + maskedFraction(text);
}

/**
 * The masked text and where the caret goes in it, so that the caret stays
 * after the same digits it was after in the typed text (a dot appearing or
 * vanishing in front of it does not move it off its digit).
 */
export function maskRupiahInputAtCaret(text: string, caret: number): { text: string; caret: number } {
  const masked = maskRupiahInput(text);
  const comma = text.indexOf(',');
  const integerPart = comma < 0 ? text : text.slice(0, comma);
  if (comma >= 0 && caret > comma) {
    // In the decimal part: the caret keeps its distance from the end.
    const fromEnd = text.slice(caret).replace(/[^\d]/g, '').length;
    return { text: masked, caret: masked.length - fromEnd };
  }
  const allDigits = integerPart.replace(/\D/g, '');
  const droppedZeros = allDigits.length - allDigits.replace(/^0+(?=\d)/, '').length;
  const digitsBefore = integerPart.slice(0, caret).replace(/\D/g, '').length;
  let wanted = Math.max(0, digitsBefore - droppedZeros);
  if (wanted === 0) return { text: masked, caret: 0 };
  let position = 0;
  while (position < masked.length && wanted > 0) {
    if (/\d/.test(masked[position]!)) wanted -= 1;
    position += 1;
  }
  return { text: masked, caret: position };
}

export type RupiahParse = { ok: true; amount: number } | { ok: false; error: string };

/** Strict reading of a typed amount: "Rp 1.500" → 1500; fractions and loose grouping are errors. */
export function parseRupiah(text: string): RupiahParse {
  const compact = text.trim().replace(/^rp/i, '').replace(/\s+/g, '');
  if (compact === '') return { ok: false, error: NOT_AN_AMOUNT_ERROR };
  if (compact.includes(',')) return { ok: false, error: FRACTION_ERROR };
  if (!/^(\d+|\d{1,3}(\.\d{3})+)$/.test(compact)) return { ok: false, error: NOT_AN_AMOUNT_ERROR };
  const amount = Number(compact.replaceAll('.', ''));
  // Beyond the exact range the digits typed are not the number stored.
  if (!Number.isSafeInteger(amount)) return { ok: false, error: UNSAFE_ERROR };
  return { ok: true, amount };
}

/**
 * Lenient reading for forms: an empty text gives `emptyValue`; a text that
 * does not parse, or an amount below `minimum`, gives nothing.
 */
export function readRupiah(text: string | null | undefined, emptyValue?: number, minimum = 0): number | undefined {
  if ((text ?? '').trim() === '') return emptyValue;
  const parsed = parseRupiah(text!);
  if (!parsed.ok || parsed.amount < minimum) return undefined;
  return parsed.amount;
}
