import { cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { useForm } from 'react-hook-form';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { readRupiah } from '../money';
import { LargeRupiahInput } from './large-rupiah-input';
import { PercentInput } from './percent-input';
import { RupiahInput } from './rupiah-input';

afterEach(cleanup);

function Controlled({ initial = '', onValue }: { initial?: string; onValue?: (text: string) => void }) {
  const [text, setText] = useState(initial);
  return (
    <RupiahInput
      aria-label="Jumlah"
      value={text}
      onValueChange={(next) => {
        setText(next);
        onValue?.(next);
      }}
    />
  );
}

function field(): HTMLInputElement {
  return screen.getByRole('textbox', { name: 'Jumlah' });
}

/** The field's text with "|" where the caret is. */
function withCaret(input: HTMLInputElement): string {
  const at = input.selectionStart ?? 0;
  return `${input.value.slice(0, at)}|${input.value.slice(at)}`;
}

function placeCaret(input: HTMLInputElement, at: number, selectionEnd = at) {
  input.focus();
  input.setSelectionRange(at, selectionEnd);
}

describe('RupiahInput', () => {
  it('groups digits while typing and keeps the caret at the end', async () => {
    const user = userEvent.setup();
    const seen: string[] = [];
    render(<Controlled onValue={(t) => seen.push(t)} />);
    await user.type(field(), '1234567');
    expect(withCaret(field())).toBe('1.234.567|');
    expect(seen).toEqual(['1', '12', '123', '1.234', '12.345', '123.456', '1.234.567']);
  });

  it.each([
    ['a digit typed in the middle', '1.234', 1, '9', '19.234', '19|.234'],
    ['a digit typed before a dot that must move', '123', 3, '4', '1.234', '1.234|'],
    ['a digit typed at the start', '1.234', 0, '5', '51.234', '5|1.234'],
    ['a leading zero is dropped, caret stays before the number', '1.234', 0, '0', '1.234', '|1.234'],
    ['a letter is refused where it was typed', '1.234', 3, 'x', '1.234', '1.2|34'],
    ['the sixteenth digit is refused', '123.456.789.012.345', 19, '6', '123.456.789.012.345', '123.456.789.012.345|'],
  ])('%s', async (_name, initial, at, keys, expectedText, expectedCaret) => {
    const user = userEvent.setup();
    render(<Controlled initial={initial} />);
    placeCaret(field(), at);
    await user.keyboard(keys);
    expect(field().value).toBe(expectedText);
    expect(withCaret(field())).toBe(expectedCaret);
  });

  it.each([
    ['backspace removing a digit drops a dot in front', '1.234', 5, '{Backspace}', '123|'],
    ['backspace in the middle', '12.345', 4, '{Backspace}', '1.2|45'],
    ['backspace over a dot leaves the amount, caret before the dot', '1.234', 2, '{Backspace}', '1|.234'],
    ['delete after a dot regroups the rest', '1.234.567', 2, '{Delete}', '1|34.567'],
    ['backspace of the only digit empties the field', '5', 1, '{Backspace}', '|'],
  ])('%s', async (_name, initial, at, keys, expected) => {
    const user = userEvent.setup();
    render(<Controlled initial={initial} />);
    placeCaret(field(), at);
    await user.keyboard(keys);
    expect(withCaret(field())).toBe(expected);
  });

  it.each([
    ['an amount with its prefix and fraction (kept, so it reads as invalid)', '', [0, 0], 'Rp 2.500.000,50', '2.500.000,50|'],
    ['digits into the middle', '1.000', [1, 1], '23', '123|.000'],
    ['over the whole selected amount', '1.234.567', [0, 9], '9', '9|'],
  ] as const)('pasting %s', async (_name, initial, [start, end], pasted, expected) => {
    const user = userEvent.setup();
    render(<Controlled initial={initial} />);
    placeCaret(field(), start, end);
    await user.paste(pasted);
    expect(withCaret(field())).toBe(expected);
  });

  it('shows a value given unmasked by the parent in its masked form', () => {
    render(<Controlled initial="1500000" />);
    expect(field().value).toBe('1.500.000');
  });

  it('hands react-hook-form the masked text through register', async () => {
    const user = userEvent.setup();
    const submitted = vi.fn();
    function Form() {
      const form = useForm({ defaultValues: { amount: '' } });
      return (
        <form onSubmit={form.handleSubmit((values) => submitted(readRupiah(values.amount)))}>
          <RupiahInput aria-label="Jumlah" {...form.register('amount')} />
          <button type="submit">Simpan</button>
        </form>
      );
    }
    render(<Form />);
    await user.type(field(), '0012500');
    expect(withCaret(field())).toBe('12.500|');
    await user.click(screen.getByRole('button', { name: 'Simpan' }));
    expect(submitted).toHaveBeenCalledWith(12500);
  });

  it('shows a react-hook-form default amount masked and reads it back unchanged', async () => {
    const user = userEvent.setup();
    const submitted = vi.fn();
    function Form() {
      const form = useForm({ defaultValues: { amount: '1500000' } });
      return (
        <form onSubmit={form.handleSubmit((values) => submitted(readRupiah(values.amount)))}>
          <LargeRupiahInput aria-label="Jumlah" {...form.register('amount')} />
          <button type="submit">Simpan</button>
        </form>
      );
    }
    render(<Form />);
    expect(field().value).toBe('1.500.000');
    await user.click(screen.getByRole('button', { name: 'Simpan' }));
    expect(submitted).toHaveBeenLastCalledWith(1500000);
    placeCaret(field(), 1);
    await user.keyboard('{Backspace}');
    expect(withCaret(field())).toBe('|500.000');
    await user.click(screen.getByRole('button', { name: 'Simpan' }));
    expect(submitted).toHaveBeenLastCalledWith(500000);
  });

  it('offers the numeric keyboard without autocomplete or spell check', () => {
    render(<RupiahInput aria-label="Jumlah" />);
    const input = field();
    expect(input).toHaveAttribute('inputmode', 'numeric');
    expect(input).toHaveAttribute('autocomplete', 'off');
    expect(input).toHaveAttribute('autocorrect', 'off');
    expect(input).toHaveAttribute('spellcheck', 'false');
    expect(input).toHaveAttribute('enterkeyhint', 'done');
    expect(input).toHaveClass('tabular');
  });

  it.each([
    [true, 'Rp'],
    [false, ''],
  ])('with prefix %s shows %j before the figure', (showPrefix, prefix) => {
    const { container } = render(<RupiahInput aria-label="Jumlah" showPrefix={showPrefix} />);
    expect(container.textContent).toBe(prefix);
  });
});

describe('LargeRupiahInput and PercentInput', () => {
  it('masks the large field the same way', async () => {
    const user = userEvent.setup();
    render(<LargeRupiahInput aria-label="Jumlah" size="large" />);
    await user.type(field(), '2500000');
    expect(withCaret(field())).toBe('2.500.000|');
  });

  it('leaves the percent text as typed, with "%" after it and "0" as placeholder', async () => {
    const user = userEvent.setup();
    const { container } = render(<PercentInput aria-label="Potongan" />);
    const input = screen.getByRole('textbox', { name: 'Potongan' });
    await user.type(input, '12,5');
    expect(input).toHaveValue('12,5');
    expect(input).toHaveAttribute('placeholder', '0');
    expect(input).toHaveAttribute('inputmode', 'numeric');
    expect(container.textContent).toBe('%');
  });
});
