// The photo capture sheet's state: one camera stream while open, the live
// preview with its start-up limit, the fallback to the system picker, the
// photo taken, and cleaning up every track and object address on close.
import { useCallback, useEffect, useRef, useState } from 'react';
import { t } from '../catalogue/translate';
import { CAMERA_START_MS, openCameraStream, stopStream, type CameraFacing } from './camera';
import { CameraError, encodePickedFile, encodeVideoFrame } from './encode-photo';

export interface TakenPhoto {
  blob: Blob;
  url: string;
}

export interface CameraCapture {
  videoRef: (video: HTMLVideoElement | null) => void;
  live: boolean;
  /** Width over height of the camera's picture once known. */
  aspect: number | null;
  fallback: boolean;
  busy: boolean;
  photo: TakenPhoto | null;
  /** The line under the preview: why the camera fell back, or why a capture failed. */
  error: string | null;
  capture(): void;
  retake(): void;
  pick(file: File | null | undefined): void;
}

function fallbackText(error: unknown): string {
  return error instanceof CameraError && error.code === 'permission_denied'
    ? t('device.camera.permissionDenied')
    : t('device.camera.unavailable');
}

export function useCameraCapture(open: boolean, facing: CameraFacing): CameraCapture {
  const [video, setVideo] = useState<HTMLVideoElement | null>(null);
  const [stream, setStream] = useState<MediaStream | null>(null);
  const [live, setLive] = useState(false);
  const [aspect, setAspect] = useState<number | null>(null);
  const [fallback, setFallback] = useState(false);
  const [busy, setBusy] = useState(false);
  const [photo, setPhoto] = useState<TakenPhoto | null>(null);
  const [error, setError] = useState<string | null>(null);
  const urls = useRef(new Set<string>());
  // Work begun under one opening must not touch the sheet of the next.
  const opening = useRef(0);

  const revoke = (url: string) => {
    URL.revokeObjectURL(url);
    urls.current.delete(url);
  };

  const showPhoto = (blob: Blob) => {
    const url = URL.createObjectURL(blob);
    urls.current.add(url);
    setPhoto((previous) => {
      if (previous) revoke(previous.url);
      return { blob, url };
    });
  };

  const fallBack = useCallback((reason: unknown) => {
    setStream((current) => {
      stopStream(current);
      return null;
    });
    setLive(false);
    setFallback(true);
    setError(fallbackText(reason));
  }, []);

  useEffect(() => {
    if (!open) return;
    const current = ++opening.current;
    setStream(null);
    setLive(false);
    setAspect(null);
    setFallback(false);
    setBusy(false);
    setPhoto(null);
    setError(null);
    let opened: MediaStream | null = null;
    openCameraStream(facing).then(
      (next) => {
        if (opening.current !== current) {
          stopStream(next);
          return;
        }
        opened = next;
        setStream(next);
      },
      (reason: unknown) => {
        if (opening.current === current) fallBack(reason);
      },
    );
    const known = urls.current;
    return () => {
      opening.current += 1;
      stopStream(opened);
      setStream(null);
      for (const url of [...known]) revoke(url);
    };
  }, [open, facing, fallBack]);

  // Attach the stream to the preview and give it a limited time to show a picture.
  useEffect(() => {
    if (!video || !stream) return;
    const onMetadata = () => {
      if (video.videoWidth > 0 && video.videoHeight > 0) setAspect(video.videoWidth / video.videoHeight);
    };
    let playing = false;
    const onPlaying = () => {
      playing = true;
      onMetadata();
      setLive(true);
    };
    video.addEventListener('playing', onPlaying);
    video.addEventListener('loadedmetadata', onMetadata);
    video.muted = true;
    video.playsInline = true;
    video.srcObject = stream;
    void video.play()?.catch(() => {});
    const timer = setTimeout(() => {
      if (playing) return;
      if (video.videoWidth > 0) onPlaying();
      else fallBack(new CameraError('unavailable'));
    }, CAMERA_START_MS);
    return () => {
      clearTimeout(timer);
      video.removeEventListener('playing', onPlaying);
      video.removeEventListener('loadedmetadata', onMetadata);
      video.srcObject = null;
    };
  }, [video, stream, fallBack]);

  const run = (work: () => Promise<Blob>, after?: () => void) => {
    const current = opening.current;
    setBusy(true);
    work().then(
      (blob) => {
        if (opening.current !== current) return;
        showPhoto(blob);
        setError(null);
        after?.();
      },
      () => {
        if (opening.current === current) setError(t('device.camera.captureFailed'));
      },
    ).finally(() => {
      if (opening.current === current) setBusy(false);
    });
  };

  return {
    videoRef: setVideo,
    live,
    aspect,
    fallback,
    busy,
    photo,
    error,
    capture() {
      if (!live || busy || !video || photo) return;
      run(() => encodeVideoFrame(video), () => video.pause());
    },
    retake() {
      setPhoto((previous) => {
        if (previous) revoke(previous.url);
        return null;
      });
      setError(null);
      void video?.play()?.catch(() => {});
    },
    pick(file) {
      if (!file || busy) return;
      run(() => encodePickedFile(file));
    },
  };
}
