import { describe, expect, it, vi } from 'vitest';
import { openCameraStream, preferredConstraints } from './camera';
import { CameraError } from './encode-photo';

const refusal = (name: string) => Object.assign(new Error(name), { name });
const stream = {} as MediaStream;

describe('opening the camera', () => {
  it.each([
    { label: 'preferred shape granted', answers: [stream], result: 'stream', asks: 1 },
    { label: 'preferred shape refused, any video granted', answers: [refusal('OverconstrainedError'), stream], result: 'stream', asks: 2 },
    { label: 'refused twice by the user', answers: [refusal('NotAllowedError'), refusal('NotAllowedError')], result: 'permission_denied', asks: 2 },
    { label: 'refused by an older web view', answers: [refusal('NotFoundError'), refusal('PermissionDeniedError')], result: 'permission_denied', asks: 2 },
    { label: 'no camera', answers: [refusal('NotFoundError'), refusal('NotFoundError')], result: 'unavailable', asks: 2 },
  ])('$label → $result', async ({ answers, result, asks }) => {
    const getUserMedia = vi.fn();
    for (const answer of answers) {
      if (answer instanceof Error) getUserMedia.mockRejectedValueOnce(answer);
      else getUserMedia.mockResolvedValueOnce(answer);
    }
    const outcome = await openCameraStream('environment', { getUserMedia }).then(
      () => 'stream',
      (error: unknown) => (error instanceof CameraError ? error.code : 'other'),
    );
    expect(outcome).toBe(result);
    expect(getUserMedia).toHaveBeenCalledTimes(asks);
    expect(getUserMedia.mock.calls[0]![0]).toEqual(preferredConstraints('environment'));
    if (asks === 2) expect(getUserMedia.mock.calls[1]![0]).toEqual({ video: true });
  });

  it('is unavailable in a web view without media capture', async () => {
    await expect(openCameraStream('user', {} as Pick<MediaDevices, 'getUserMedia'>)).rejects.toMatchObject({ code: 'unavailable' });
  });

  it('asks for video only, the chosen side, 1280 × 720 and no resizing', () => {
    expect(preferredConstraints('user')).toEqual({
      audio: false,
      video: { facingMode: { ideal: 'user' }, width: { ideal: 1280 }, height: { ideal: 720 }, resizeMode: 'none' },
    });
  });
});
