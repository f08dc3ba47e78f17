import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { PhotoCaptureSheet } from './photo-capture-sheet';

function fakeStream() {
  const tracks = [{ stop: vi.fn() }, { stop: vi.fn() }];
  return { stream: { getTracks: () => tracks } as unknown as MediaStream, tracks };
}

function Harness({ onConfirm, look }: { onConfirm: (photo: Blob) => void; look?: 'sheet' | 'camera' }) {
  const [open, setOpen] = useState(true);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        buka
      </button>
      <PhotoCaptureSheet open={open} look={look} onCancel={() => setOpen(false)} onConfirm={onConfirm} />
    </>
  );
}

let created: string[];
let revoked: string[];

beforeEach(() => {
  created = [];
  revoked = [];
  let next = 0;
  vi.spyOn(URL, 'createObjectURL').mockImplementation(() => {
    const url = `blob:photo-${(next += 1)}`;
    created.push(url);
    return url;
  });
  vi.spyOn(URL, 'revokeObjectURL').mockImplementation((url) => void revoked.push(url));
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockResolvedValue(undefined);
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => {});
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  Reflect.deleteProperty(navigator, 'mediaDevices');
});

function giveCamera(getUserMedia: () => Promise<MediaStream>) {
  Object.defineProperty(navigator, 'mediaDevices', { value: { getUserMedia }, configurable: true });
}

const jpeg = (size: number) => new File([new Uint8Array(size)], 'foto.jpg', { type: 'image/jpeg' });

describe('photo capture sheet', () => {
  it('falls back to the picker when the camera is refused, takes a picked photo and cleans up on close', async () => {
    const refused = Object.assign(new Error('no'), { name: 'NotAllowedError' });
    giveCamera(() => Promise.reject(refused));
    const onConfirm = vi.fn();
    render(<Harness onConfirm={onConfirm} />);

    expect(await screen.findByText('Izin kamera ditolak. Aktifkan di pengaturan perangkat, lalu coba lagi.')).toBeVisible();
    expect(screen.getByRole('button', { name: 'Buka kamera' })).toBeEnabled();

    // jsdom decodes nothing, so a small JPEG is taken unchanged.
    const picked = jpeg(2048);
    fireEvent.change(screen.getByTestId('photo-picker'), { target: { files: [picked] } });
    expect(await screen.findByRole('img', { name: 'Foto yang diambil' })).toHaveAttribute('src', 'blob:photo-1');
    expect(screen.queryByRole('alert')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Ulang' }));
    expect(revoked).toEqual(['blob:photo-1']);
    fireEvent.change(screen.getByTestId('photo-picker'), { target: { files: [picked] } });
    fireEvent.click(await screen.findByRole('button', { name: 'Kirim' }));
    expect(onConfirm).toHaveBeenCalledWith(picked);

    fireEvent.click(screen.getByRole('button', { name: 'Tutup' }));
    expect(revoked.sort()).toEqual([...created].sort());
  });

  it('refuses a picked file it can neither decode nor pass on', async () => {
    giveCamera(() => Promise.reject(new Error('none')));
    render(<Harness onConfirm={vi.fn()} />);
    expect(await screen.findByText('Kamera tidak tersedia di perangkat ini.')).toBeVisible();
    fireEvent.change(screen.getByTestId('photo-picker'), { target: { files: [jpeg(200_000)] } });
    expect(await screen.findByText('Gagal mengambil foto. Coba lagi.')).toBeVisible();
    expect(created).toEqual([]);
  });

  it('enables the shutter once the preview plays, and stops every track on close', async () => {
    const { stream, tracks } = fakeStream();
    giveCamera(() => Promise.resolve(stream));
    render(<Harness onConfirm={vi.fn()} look="camera" />);
    const shutter = screen.getByRole('button', { name: 'Ambil foto' });
    expect(shutter).toBeDisabled();
    const video = screen.getByLabelText('Pratinjau kamera');
    await act(async () => {});
    act(() => {
      video.dispatchEvent(new Event('playing'));
    });
    expect(shutter).toBeEnabled();

    fireEvent.click(screen.getByRole('button', { name: 'Batal' }));
    for (const track of tracks) expect(track.stop).toHaveBeenCalled();
  });

  it('falls back when the camera shows no picture within six seconds', async () => {
    vi.useFakeTimers();
    const { stream, tracks } = fakeStream();
    giveCamera(() => Promise.resolve(stream));
    render(<Harness onConfirm={vi.fn()} />);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(0);
    });
    await act(async () => {
      await vi.advanceTimersByTimeAsync(5999);
    });
    expect(screen.queryByRole('button', { name: 'Buka kamera' })).toBeNull();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1);
    });
    expect(screen.getByText('Kamera tidak tersedia di perangkat ini.')).toBeVisible();
    expect(screen.getByRole('button', { name: 'Buka kamera' })).toBeEnabled();
    for (const track of tracks) expect(track.stop).toHaveBeenCalled();
  });

  it('stops a stream that arrives after the sheet closed', async () => {
    const { stream, tracks } = fakeStream();
    let answer!: (value: MediaStream) => void;
    giveCamera(() => new Promise((resolve) => (answer = resolve)));
    render(<Harness onConfirm={vi.fn()} />);
    fireEvent.click(screen.getByRole('button', { name: 'Tutup' }));
    await act(async () => answer(stream));
    for (const track of tracks) expect(track.stop).toHaveBeenCalled();
  });
});
