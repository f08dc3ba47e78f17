import { cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { QueueCards } from './queue-cards';
import type { QueueEntryView } from './queue-entry';

function view(fields: Partial<QueueEntryView>): QueueEntryView {
  return {
    id: 'a',
    organizationId: 'org-1',
    employeeId: 'emp-1',
    eventType: 'clock_in',
    deviceAt: '2026-03-16T00:58:00.000Z',
    latitude: -6.2,
    longitude: 106.8,
    accuracyM: 10,
    photoChecksum: null,
    retryCount: 0,
    lastError: null,
    createdAt: '2026-03-16T00:58:01.000Z',
    status: 'pending',
    ...fields,
  };
}

afterEach(cleanup);

describe('queue cards', () => {
  it('shows each entry in order with its state, time in the zone and last error', () => {
    render(
      <QueueCards
        entries={[
          view({ id: 'in', status: 'failed', lastError: 'Di luar area cabang' }),
          view({ id: 'out', eventType: 'clock_out', deviceAt: '2026-03-16T10:02:00.000Z', status: 'syncing' }),
        ]}
        zone="Asia/Makassar"
        disabled={false}
        onRetry={() => {}}
        onDiscard={() => {}}
      />,
    );
    const [first, second] = screen.getAllByRole('listitem');
    expect(first).toHaveTextContent('Gagal dikirim');
    expect(first).toHaveTextContent('Absen masuk 08:58 dikirim otomatis saat online.');
    expect(first).toHaveTextContent('Di luar area cabang');
    expect(second).toHaveTextContent('Mengirim…');
    expect(second).toHaveTextContent('Absen pulang 18:02 dikirim otomatis saat online.');
  });

  it.each([
    { label: 'a waiting entry on an idle screen', status: 'pending' as const, disabled: false, enabled: true },
    { label: 'a failed entry on an idle screen', status: 'failed' as const, disabled: false, enabled: true },
    { label: 'an entry being sent', status: 'syncing' as const, disabled: false, enabled: false },
    { label: 'a busy or syncing screen', status: 'failed' as const, disabled: true, enabled: false },
  ])('offers "Kirim ulang" and "Buang" for $label: $enabled', async ({ status, disabled, enabled }) => {
    const onRetry = vi.fn();
    const onDiscard = vi.fn();
    render(<QueueCards entries={[view({ status })]} zone="Asia/Jakarta" disabled={disabled} onRetry={onRetry} onDiscard={onDiscard} />);
    const card = within(screen.getByRole('listitem'));
    await userEvent.click(card.getByRole('button', { name: 'Kirim ulang' }));
    await userEvent.click(card.getByRole('button', { name: 'Buang' }));
    expect(onRetry).toHaveBeenCalledTimes(enabled ? 1 : 0);
    expect(onDiscard).toHaveBeenCalledTimes(enabled ? 1 : 0);
  });
});
