import { describe, expect, it } from 'vitest';
import {
  FRACTION_ERROR,
  NOT_AN_AMOUNT_ERROR,
  UNSAFE_ERROR,
  formatRupiah,
  formatRupiahShort,
  formatThousands,
  maskRupiahInput,
  maskRupiahInputAtCaret,
  parseRupiah,
  readRupiah,
  spellRupiah,
} from './money';

const MAX = Number.MAX_SAFE_INTEGER;

describe('formatRupiah and formatThousands', () => {
  it.each([
    [1500000, 'Rp1.500.000', '1.500.000'],
    [0, 'Rp0', '0'],
    [-0, 'Rp0', '0'],
    [-2500, '-Rp2.500', '-2.500'],
    [1234567, 'Rp1.234.567', '1.234.567'],
    [-1, '-Rp1', '-1'],
    [999, 'Rp999', '999'],
    [1000, 'Rp1.000', '1.000'],
    [MAX, 'Rp9.007.199.254.740.991', '9.007.199.254.740.991'],
    [-MAX, '-Rp9.007.199.254.740.991', '-9.007.199.254.740.991'],
  ])('%d → %s / %s', (amount, rupiah, thousands) => {
    expect(formatRupiah(amount)).toBe(rupiah);
    expect(formatThousands(amount)).toBe(thousands);
  });
});

describe('formatRupiahShort', () => {
  it.each([
    [999, 'Rp999'],
    [0, 'Rp0'],
    [1000, 'Rp1 rb'],
    [15550, 'Rp15,5 rb'],
    [999999, 'Rp999,9 rb'],
    [1250000, 'Rp1,2 jt'],
    [1999999, 'Rp1,9 jt'],
    [1000000000, 'Rp1 M'],
    [2500000000000, 'Rp2.500 M'],
    [-1250000, '-Rp1,2 jt'],
    [-999, '-Rp999'],
    [MAX, 'Rp9.007.199,2 M'],
    [8_999_999_999_999_999, 'Rp8.999.999,9 M'],
    [1_099_999_999, 'Rp1 M'],
  ])('%d → %s', (amount, expected) => {
    expect(formatRupiahShort(amount)).toBe(expected);
  });
});

describe('spellRupiah', () => {
  it.each([
    [0, 'Nol rupiah'],
    [1, 'Satu rupiah'],
    [10, 'Sepuluh rupiah'],
    [11, 'Sebelas rupiah'],
    [12, 'Dua belas rupiah'],
    [19, 'Sembilan belas rupiah'],
    [20, 'Dua puluh rupiah'],
    [21, 'Dua puluh satu rupiah'],
    [100, 'Seratus rupiah'],
    [110, 'Seratus sepuluh rupiah'],
    [999, 'Sembilan ratus sembilan puluh sembilan rupiah'],
    [1000, 'Seribu rupiah'],
    [1500, 'Seribu lima ratus rupiah'],
    [11000, 'Sebelas ribu rupiah'],
    [100000, 'Seratus ribu rupiah'],
    [101000, 'Seratus satu ribu rupiah'],
    [1001000, 'Satu juta seribu rupiah'],
    [1250000, 'Satu juta dua ratus lima puluh ribu rupiah'],
    [1000000000, 'Satu miliar rupiah'],
    [2000000000005, 'Dua triliun lima rupiah'],
    [-250, 'Minus dua ratus lima puluh rupiah'],
    [999_999_999_999_999, 'Sembilan ratus sembilan puluh sembilan triliun sembilan ratus sembilan puluh sembilan miliar sembilan ratus sembilan puluh sembilan juta sembilan ratus sembilan puluh sembilan ribu sembilan ratus sembilan puluh sembilan rupiah'],
  ])('%d → %s', (amount, expected) => {
    expect(spellRupiah(amount)).toBe(expected);
  });

  it('refuses 1 000 triliun and more instead of spelling wrong words', () => {
    expect(() => spellRupiah(1_000_000_000_000_000)).toThrow(RangeError);
    expect(() => spellRupiah(-1_000_000_000_000_000)).toThrow(RangeError);
  });
});

describe('contract errors of the formatters', () => {
  const formatters = [formatRupiah, formatRupiahShort, formatThousands, spellRupiah];
  it.each([
    [1.5, FRACTION_ERROR],
    [-0.01, FRACTION_ERROR],
    [MAX + 1, UNSAFE_ERROR],
    [-(MAX + 1), UNSAFE_ERROR],
    [1e20, UNSAFE_ERROR],
    [Number.POSITIVE_INFINITY, UNSAFE_ERROR],
    [Number.NaN, UNSAFE_ERROR],
  ])('%d is refused with "%s"', (amount, message) => {
    for (const format of formatters) expect(() => format(amount)).toThrow(message);
  });
});

describe('maskRupiahInput', () => {
  it.each([
    ['0012a34,56', '1.234,56'],
    ['25000,50', '25.000,50'],
    ['1.500,5', '1.500,5'],
    ['1.500,', '1.500,'],
    ['000', '0'],
    ['', ''],
    ['abc', ''],
    [',500', ',500'],
    ['Rp 1.500.000', '1.500.000'],
    ['1234567', '1.234.567'],
    ['12345678901234567890', '123.456.789.012.345'],
    ['00000000000000000001', '1'],
    ['1,2,3', '1,23'],
  ])('%j → %j', (typed, expected) => {
    expect(maskRupiahInput(typed)).toBe(expected);
  });
});

describe('maskRupiahInputAtCaret', () => {
  // "|" marks the caret in the typed text and where it must land in the result.
  it.each([
    ['typing the fourth digit inserts a dot before the caret', '1234|', '1.234|'],
    ['typing in the middle', '1.2354|6', '123.54|6'],
    ['typing at the start', '9|1.234', '9|1.234'],
    ['deleting a digit removes the dot in front of the caret', '1.2|4', '12|4'],
    ['deleting the dot itself keeps the caret after the same digit', '1|234', '1|.234'],
    ['leading zeros dropped in front of the caret', '0|1.000', '|1.000'],
    ['a zero typed in front of a number', '0|5', '|5'],
    ['a lone zero keeps its caret', '0|', '0|'],
    ['pasted amount with a fraction keeps it', 'Rp 2.500,75|', '2.500,75|'],
    ['typing inside the fraction', '1.500,7|5', '1.500,7|5'],
    ['typing the comma', '25000,|', '25.000,|'],
    ['empty', '|', '|'],
  ])('%s', (_name, typed, expected) => {
    const caret = typed.indexOf('|');
    const result = maskRupiahInputAtCaret(typed.replace('|', ''), caret);
    expect(result.text.slice(0, result.caret) + '|' + result.text.slice(result.caret)).toBe(expected);
  });
});

describe('parseRupiah', () => {
  it.each([
    ['Rp 1.500', 1500],
    ['1.500.000', 1500000],
    ['rp1500', 1500],
    ['RP 1 500', 1500],
    ['  12  ', 12],
    ['0', 0],
    ['9.007.199.254.740.991', MAX],
  ])('%j → %d', (text, amount) => {
    expect(parseRupiah(text)).toEqual({ ok: true, amount });
  });

  it.each([
    ['', NOT_AN_AMOUNT_ERROR],
    ['   ', NOT_AN_AMOUNT_ERROR],
    ['Rp', NOT_AN_AMOUNT_ERROR],
    ['1.50', NOT_AN_AMOUNT_ERROR],
    ['1,5', FRACTION_ERROR],
    ['1.500,00', FRACTION_ERROR],
    ['1234.567', NOT_AN_AMOUNT_ERROR],
    ['.500', NOT_AN_AMOUNT_ERROR],
    ['1.500.', NOT_AN_AMOUNT_ERROR],
    ['-1500', NOT_AN_AMOUNT_ERROR],
    ['1e5', NOT_AN_AMOUNT_ERROR],
    ['abc', NOT_AN_AMOUNT_ERROR],
    ['1500 Rp', NOT_AN_AMOUNT_ERROR],
    ['9007199254740993', UNSAFE_ERROR],
  ])('%j fails with "%s"', (text, error) => {
    expect(parseRupiah(text)).toEqual({ ok: false, error });
  });
});

describe('readRupiah', () => {
  it.each([
    ['   ', 0, undefined, 0],
    ['', undefined, undefined, undefined],
    [null, 5, undefined, 5],
    ['abc', 0, undefined, undefined],
    ['500', undefined, 1000, undefined],
    ['1.000', undefined, 1000, 1000],
    ['1,5', 0, undefined, undefined],
    ['0', undefined, undefined, 0],
    ['99999999999999999', undefined, undefined, undefined],
  ] as const)('%j (empty %j, minimum %j) → %j', (text, emptyValue, minimum, expected) => {
    expect(readRupiah(text, emptyValue, minimum)).toBe(expected);
  });
});
