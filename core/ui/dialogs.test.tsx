import { act, cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ConfirmDialog, type ConfirmGuard } from './confirm-dialog';
import { FormDialog } from './form-dialog';

afterEach(cleanup);

function Confirm({ guard, sending = false, onConfirm }: { guard?: ConfirmGuard; sending?: boolean; onConfirm: (reason: string) => void }) {
  const [open, setOpen] = useState(true);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        buka
      </button>
      <ConfirmDialog
        open={open}
        onOpenChange={setOpen}
        title="Tolak pekerjaan?"
        text="Karyawan akan melihat alasannya."
        confirmLabel="Tolak"
        onConfirm={onConfirm}
        sending={sending}
        destructive
        {...(guard ? { guard } : {})}
      />
    </>
  );
}

describe('confirm dialog', () => {
  it.each<[string, ConfirmGuard | undefined, string[], string]>([
    ['plain', undefined, [], ''],
    ['reason', { kind: 'reason', label: 'Alasan' }, ['ab', '  abc  '], 'abc'],
    ['typed word', { kind: 'typedWord', word: 'HAPUS', label: 'Ketik HAPUS' }, ['hapus', 'HAPUS'], ''],
  ])('%s: confirms only once the guard is met', async (_name, guard, attempts, reason) => {
    const onConfirm = vi.fn();
    const user = userEvent.setup();
    render(<Confirm guard={guard} onConfirm={onConfirm} />);
    expect(screen.getByRole('dialog', { name: 'Tolak pekerjaan?' })).toHaveAccessibleDescription('Karyawan akan melihat alasannya.');
    const button = screen.getByRole('button', { name: 'Tolak' });
    for (const [index, attempt] of attempts.entries()) {
      const field = screen.getByLabelText(guard!.label);
      await user.clear(field);
      await user.type(field, attempt);
      const last = index === attempts.length - 1;
      expect(button).toHaveProperty('disabled', !last);
      // Enter submits only what the button allows.
      await user.type(field, '{Enter}');
      expect(onConfirm).toHaveBeenCalledTimes(last ? 1 : 0);
    }
    if (attempts.length === 0) await user.click(button);
    expect(onConfirm).toHaveBeenLastCalledWith(reason);
  });

  it('reason: Shift+Enter starts a new line instead of sending', async () => {
    const onConfirm = vi.fn();
    const user = userEvent.setup();
    render(<Confirm guard={{ kind: 'reason', label: 'Alasan' }} onConfirm={onConfirm} />);
    const field = screen.getByLabelText('Alasan');
    await user.type(field, 'oli bocor{Shift>}{Enter}{/Shift}ganti seal');
    expect(onConfirm).not.toHaveBeenCalled();
    await user.type(field, '{Enter}');
    expect(onConfirm).toHaveBeenCalledWith('oli bocor\nganti seal');
  });

  it('opens empty again after closing', async () => {
    const user = userEvent.setup();
    render(<Confirm guard={{ kind: 'reason', label: 'Alasan' }} onConfirm={vi.fn()} />);
    await user.type(screen.getByLabelText('Alasan'), 'salah input');
    // The text button; the cross in the corner carries the same name.
    await user.click(screen.getAllByRole('button', { name: 'Tutup' }).at(-1)!);
    expect(screen.queryByRole('dialog')).toBeNull();
    await user.click(screen.getByRole('button', { name: 'buka' }));
    expect(screen.getByLabelText('Alasan')).toHaveValue('');
  });
});

describe('form dialog', () => {
  it('cannot be closed while sending, and reads "Memuat…"', async () => {
    const onOpenChange = vi.fn();
    const user = userEvent.setup();
    const { rerender } = render(
      <FormDialog open onOpenChange={onOpenChange} title="Tambah cabang" submitLabel="Tambah cabang" onSubmit={vi.fn()} sending>
        <input aria-label="Nama cabang" />
      </FormDialog>,
    );
    await user.keyboard('{Escape}');
    for (const button of screen.getAllByRole('button', { name: 'Tutup' })) expect(button).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Memuat…' })).toBeDisabled();
    expect(onOpenChange).not.toHaveBeenCalled();

    rerender(
      <FormDialog open onOpenChange={onOpenChange} title="Tambah cabang" submitLabel="Tambah cabang" onSubmit={vi.fn()} sending={false}>
        <input aria-label="Nama cabang" />
      </FormDialog>,
    );
    await act(() => user.keyboard('{Escape}'));
    expect(onOpenChange).toHaveBeenCalledWith(false);
  });
});
