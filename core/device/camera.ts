// The web view's camera: one stream with the preferred shape, else any video
// at all; refusals told apart from a missing camera.
import { CameraError } from './encode-photo';

export type CameraFacing = 'user' | 'environment';

export const PREFERRED_WIDTH = 1280;
export const PREFERRED_HEIGHT = 720;
/** How long the camera may take to show a picture before the sheet falls back. */
export const CAMERA_START_MS = 6000;

export function preferredConstraints(facing: CameraFacing): MediaStreamConstraints {
  return {
    audio: false,
    video: {
      facingMode: { ideal: facing },
      width: { ideal: PREFERRED_WIDTH },
      height: { ideal: PREFERRED_HEIGHT },
      // Not (yet) in the DOM typings: ask for the sensor's own pixels, not a rescaled picture.
      resizeMode: 'none',
    } as MediaTrackConstraints,
  };
}

function isRefusal(error: unknown): boolean {
  const name = (error as { name?: unknown } | null)?.name;
  return name === 'NotAllowedError' || name === 'PermissionDeniedError';
}

export async function openCameraStream(
  facing: CameraFacing,
  media: Pick<MediaDevices, 'getUserMedia'> | undefined = globalThis.navigator?.mediaDevices,
): Promise<MediaStream> {
  if (!media?.getUserMedia) throw new CameraError('unavailable');
  try {
    return await media.getUserMedia(preferredConstraints(facing));
  } catch {
    try {
      return await media.getUserMedia({ video: true });
    } catch (error) {
      throw new CameraError(isRefusal(error) ? 'permission_denied' : 'unavailable');
    }
  }
}

export function stopStream(stream: MediaStream | null | undefined): void {
  for (const track of stream?.getTracks() ?? []) track.stop();
}
