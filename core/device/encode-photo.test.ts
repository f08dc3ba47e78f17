import { describe, expect, it, vi } from 'vitest';
import { CameraError, encodeByLadder, encodePickedFile, scaledSize, type DecodedImage, type JpegEncoder } from './encode-photo';

const bytes = (size: number, type = 'image/jpeg') => new Blob([new Uint8Array(size)], { type });

/** An encoder that hands out the given results in order and notes what it was asked. */
function scriptedEncoder(results: Array<number | null | 'throws'>) {
  const asked: Array<{ width: number; height: number; quality: number }> = [];
  const encode: JpegEncoder = async (size, quality) => {
    asked.push({ ...size, quality });
    const next = results[asked.length - 1];
    if (next === 'throws') throw new Error('tainted canvas');
    return next === null || next === undefined ? null : bytes(next);
  };
  return { encode, asked };
}

async function codeOf(promise: Promise<unknown>): Promise<string> {
  try {
    await promise;
    return 'ok';
  } catch (error) {
    return error instanceof CameraError ? error.code : String(error);
  }
}

describe('scaled size', () => {
  it.each([
    { source: [1280, 720], side: 640, size: [640, 360] },
    { source: [720, 1280], side: 480, size: [270, 480] },
    { source: [300, 200], side: 640, size: [300, 200] },
    { source: [1001, 999], side: 360, size: [360, 359] },
    { source: [10_000, 1], side: 640, size: [640, 1] },
  ])('$source at $side → $size', ({ source, side, size }) => {
    expect(scaledSize({ width: source[0]!, height: source[1]! }, side)).toEqual({ width: size[0], height: size[1] });
  });
});

describe('encoding ladder', () => {
  it.each([
    { label: 'small enough at once', results: [120_000], steps: 1, size: 120_000 },
    { label: 'exactly at the limit', results: [180_000], steps: 1, size: 180_000 },
    { label: 'second try fits', results: [180_001, 150_000], steps: 2, size: 150_000 },
    { label: 'third try taken whatever its size', results: [260_000, 200_000, 190_000], steps: 3, size: 190_000 },
  ])('$label', async ({ results, steps, size }) => {
    const { encode, asked } = scriptedEncoder(results);
    const photo = await encodeByLadder({ width: 1280, height: 720 }, encode);
    expect(photo.size).toBe(size);
    expect(asked).toEqual(
      [
        { width: 640, height: 360, quality: 0.62 },
        { width: 480, height: 270, quality: 0.5 },
        { width: 360, height: 203, quality: 0.42 },
      ].slice(0, steps),
    );
  });

  it.each([
    { label: 'no drawing surface or no result', source: { width: 1280, height: 720 }, results: [null] },
    { label: 'an empty result', source: { width: 1280, height: 720 }, results: [0] },
    { label: 'a later try yields nothing', source: { width: 1280, height: 720 }, results: [200_000, null] },
    { label: 'drawing throws', source: { width: 1280, height: 720 }, results: ['throws' as const] },
    { label: 'a frame of unknown size', source: { width: 0, height: 0 }, results: [1000] },
  ])('fails with capture_failed: $label', async ({ source, results }) => {
    expect(await codeOf(encodeByLadder(source, scriptedEncoder(results).encode))).toBe('capture_failed');
  });
});

describe('picked file', () => {
  const undecodable = () => Promise.reject(new DOMException('cannot decode', 'InvalidStateError'));

  it.each([
    { label: 'JPEG of 31 bytes', file: bytes(31), result: 'capture_failed' },
    { label: 'JPEG of 32 bytes', file: bytes(32), result: 'unchanged' },
    { label: 'JPEG of 180000 bytes', file: bytes(180_000), result: 'unchanged' },
    { label: 'JPEG of 180001 bytes', file: bytes(180_001), result: 'capture_failed' },
    { label: 'PNG of 1000 bytes', file: bytes(1000, 'image/png'), result: 'capture_failed' },
    { label: 'file of no type', file: bytes(1000, ''), result: 'capture_failed' },
  ])('that cannot be decoded: $label → $result', async ({ file, result }) => {
    let taken: Blob | undefined;
    const outcome = await codeOf(encodePickedFile(file, undecodable).then((photo) => (taken = photo)));
    if (result === 'unchanged') expect(taken).toBe(file);
    else expect(outcome).toBe(result);
  });

  it('that decodes runs through the ladder and releases the decoded picture', async () => {
    const release = vi.fn();
    const decoded: DecodedImage = { source: {} as CanvasImageSource, width: 4000, height: 3000, release };
    const { encode, asked } = scriptedEncoder([400_000, 90_000]);
    const photo = await encodePickedFile(bytes(2_000_000, 'image/heic'), async () => decoded, () => encode);
    expect(photo.size).toBe(90_000);
    expect(asked.map(({ width, height }) => [width, height])).toEqual([
      [640, 480],
      [480, 360],
    ]);
    expect(release).toHaveBeenCalledOnce();
  });

  it('that decodes but cannot be encoded fails and still releases the picture', async () => {
    const release = vi.fn();
    const decoded: DecodedImage = { source: {} as CanvasImageSource, width: 800, height: 600, release };
    expect(await codeOf(encodePickedFile(bytes(5000), async () => decoded, () => scriptedEncoder([null]).encode))).toBe(
      'capture_failed',
    );
    expect(release).toHaveBeenCalledOnce();
  });
});
