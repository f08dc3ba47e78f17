// Photos leave the device as small JPEGs: downscaled step by step until they
// fit the upload and offline-store limit.
export type CameraErrorCode = 'permission_denied' | 'unavailable' | 'capture_failed';

export class CameraError extends Error {
  readonly code: CameraErrorCode;

  constructor(code: CameraErrorCode, message: string = code) {
    super(message);
    this.name = 'CameraError';
    this.code = code;
  }
}

export const PHOTO_SIZE_LIMIT = 180_000;
const SMALLEST_JPEG = 32;

/** Longest side and JPEG quality of each try, in order; the last is taken whatever its size. */
export const ENCODE_LADDER = [
  { longestSide: 640, quality: 0.62 },
  { longestSide: 480, quality: 0.5 },
  { longestSide: 360, quality: 0.42 },
] as const;

export interface Size {
  width: number;
  height: number;
}

/** The picture's size scaled down (never up) so its longer side is at most `longestSide`. */
export function scaledSize(source: Size, longestSide: number): Size {
  const scale = Math.min(1, longestSide / Math.max(source.width, source.height));
  return {
    width: Math.max(1, Math.round(source.width * scale)),
    height: Math.max(1, Math.round(source.height * scale)),
  };
}

/** Draws the picture at the given size and encodes it; null when there is no surface or no result. */
export type JpegEncoder = (size: Size, quality: number) => Promise<Blob | null>;

export async function encodeByLadder(source: Size, encode: JpegEncoder): Promise<Blob> {
  if (!(source.width > 0) || !(source.height > 0)) throw new CameraError('capture_failed');
  let photo: Blob | null = null;
  for (const step of ENCODE_LADDER) {
    try {
      photo = await encode(scaledSize(source, step.longestSide), step.quality);
    } catch {
      throw new CameraError('capture_failed');
    }
    if (!photo || photo.size === 0) throw new CameraError('capture_failed');
    if (photo.size <= PHOTO_SIZE_LIMIT) return photo;
  }
  return photo as Blob;
}

/** A canvas encoder for anything a 2D context can draw (a video frame, a decoded image). */
export function canvasEncoder(picture: CanvasImageSource): JpegEncoder {
  return (size, quality) => {
    const canvas = document.createElement('canvas');
    canvas.width = size.width;
    canvas.height = size.height;
    const context = canvas.getContext('2d');
    if (!context) return Promise.resolve(null);
    context.drawImage(picture, 0, 0, size.width, size.height);
    return new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', quality));
  };
}

/** The current frame of a playing video as a JPEG. */
export function encodeVideoFrame(video: HTMLVideoElement): Promise<Blob> {
  return encodeByLadder({ width: video.videoWidth, height: video.videoHeight }, canvasEncoder(video));
}

export interface DecodedImage extends Size {
  source: CanvasImageSource;
  release(): void;
}

/** Decodes an image file with the web view's decoder; rejects when it cannot. */
export async function decodeImageFile(file: Blob): Promise<DecodedImage> {
  const bitmap = await createImageBitmap(file);
  return { source: bitmap, width: bitmap.width, height: bitmap.height, release: () => bitmap.close() };
}

/**
 * A picked file as a JPEG. A file the web view cannot decode is passed on
 * unchanged only when it says it is a JPEG of a plausible size; the service
 * checks the bytes again.
 */
export async function encodePickedFile(
  file: Blob,
  decode: (file: Blob) => Promise<DecodedImage> = decodeImageFile,
  encoderFor: (picture: CanvasImageSource) => JpegEncoder = canvasEncoder,
): Promise<Blob> {
  let image: DecodedImage;
  try {
    image = await decode(file);
  } catch {
    if (file.type === 'image/jpeg' && file.size >= SMALLEST_JPEG && file.size <= PHOTO_SIZE_LIMIT) return file;
    throw new CameraError('capture_failed');
  }
  try {
    return await encodeByLadder(image, encoderFor(image.source));
  } finally {
    image.release();
  }
}
