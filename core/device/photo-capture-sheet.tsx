// One photo from the camera (or the system picker when there is none),
// downscaled to a small JPEG. Two looks: a plain page for documents and
// profile photos, and a dark full-screen camera for attendance, which a wide
// rail window splits into the preview and a panel beside it.
import { Dialog } from 'radix-ui';
import { Camera, Check, Loader2, RotateCcw, X } from 'lucide-react';
import clsx from 'clsx';
import { useRef, type ReactNode } from 'react';
import { t } from '../catalogue/translate';
import { useLayout } from '../layout';
import { Button } from '../ui/button';
import { focusRing, iconButtonClass } from '../ui/styles';
import type { CameraFacing } from './camera';
import { useCameraCapture, type CameraCapture } from './use-camera-capture';

export interface PhotoCapturePanel {
  title: string;
  /** The branch-local time, shown in large digits. */
  time: string;
  locationLine?: string | null;
}

export interface PhotoCaptureSheetProps {
  open: boolean;
  onCancel: () => void;
  onConfirm: (photo: Blob) => void;
  title?: string;
  hint?: string;
  captureLabel?: string;
  submitLabel?: string;
  facing?: CameraFacing;
  mirror?: boolean;
  submitDisabled?: boolean;
  look?: 'sheet' | 'camera';
  badge?: ReactNode;
  panel?: PhotoCapturePanel;
}

export function PhotoCaptureSheet({
  open,
  onCancel,
  onConfirm,
  title = t('device.camera.defaultTitle'),
  hint,
  captureLabel = t('device.camera.capture'),
  submitLabel = t('device.camera.submit'),
  facing = 'user',
  mirror = true,
  submitDisabled = false,
  look = 'sheet',
  badge,
  panel,
}: PhotoCaptureSheetProps) {
  const capture = useCameraCapture(open, facing);
  const { wideRail } = useLayout();
  const camera = look === 'camera';
  const twoPanes = camera && wideRail;
  const picker = useRef<HTMLInputElement>(null);

  const confirm = () => {
    if (capture.photo && !submitDisabled) onConfirm(capture.photo.blob);
  };

  const actions = (
    <Actions
      capture={capture}
      camera={camera}
      captureLabel={captureLabel}
      submitLabel={submitLabel}
      submitDisabled={submitDisabled}
      onPick={() => picker.current?.click()}
      onCancel={onCancel}
      onConfirm={confirm}
      fullWidthShutter={twoPanes}
    />
  );

  return (
    <Dialog.Root open={open} onOpenChange={(next) => (next ? undefined : onCancel())}>
      <Dialog.Portal>
        <Dialog.Content
          aria-describedby={undefined}
          className={clsx(
            'fixed inset-0 z-50 flex flex-col outline-none',
            camera ? 'bg-slate-950 text-white' : 'bg-surface text-ink',
          )}
        >
          <input
            ref={picker}
            type="file"
            accept="image/*"
            capture={facing}
            className="hidden"
            data-testid="photo-picker"
            onChange={(event) => {
              capture.pick(event.currentTarget.files?.[0]);
              event.currentTarget.value = '';
            }}
          />
          <header className="flex items-center justify-between gap-3 px-4 pt-[max(0.75rem,env(safe-area-inset-top))] pb-2">
            <Dialog.Title className={clsx('text-lg font-semibold tracking-tight', camera && 'sr-only')}>{title}</Dialog.Title>
            {camera && badge ? <div className="min-w-0 flex-1 text-sm">{badge}</div> : null}
            <Dialog.Close
              aria-label={camera ? t('common.cancel') : t('common.close')}
              className={clsx(iconButtonClass, camera && 'bg-white/10 text-white hover:bg-white/20 hover:text-white')}
            >
              <X aria-hidden className="size-5" />
            </Dialog.Close>
          </header>
          <div className={clsx('flex min-h-0 flex-1', twoPanes ? 'flex-row items-center gap-8 px-8' : 'flex-col items-center px-4')}>
            <div className={clsx('flex min-h-0 min-w-0 flex-col items-center justify-center', twoPanes ? 'flex-1' : 'w-full flex-1')}>
              <Preview capture={capture} mirror={mirror} round={camera && !twoPanes} />
            </div>
            {twoPanes ? (
              <SidePanel panel={panel}>
                <ErrorLine text={capture.error} camera />
                {actions}
              </SidePanel>
            ) : (
              <div className="flex w-full max-w-md flex-col gap-2 pt-3 pb-[max(1rem,env(safe-area-inset-bottom))]">
                {hint ? <p className={clsx('text-center text-sm', camera ? 'text-white/70' : 'text-ink-muted')}>{hint}</p> : null}
                {actions}
                <ErrorLine text={capture.error} camera={camera} />
              </div>
            )}
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

/** The video's shape, as wide as the room allows but at most min(64 % of the viewport, 900 px) high. */
function boxSize(aspect: number) {
  return { aspectRatio: String(aspect), width: '100%', maxWidth: `calc(min(64vh, 900px) * ${aspect})` };
}

function Preview({ capture, mirror, round }: { capture: CameraCapture; mirror: boolean; round: boolean }) {
  const showVideo = !capture.photo && !capture.fallback;
  return (
    <div
      className={clsx(
        'relative max-w-full overflow-hidden bg-black/80',
        round ? 'aspect-square h-auto w-[min(80vw,64vh,900px)] rounded-full' : 'rounded-2xl',
      )}
      style={round ? undefined : boxSize(capture.aspect ?? 3 / 4)}
    >
      <video
        ref={capture.videoRef}
        aria-label={t('device.camera.preview')}
        muted
        playsInline
        className={clsx('size-full object-cover', !showVideo && 'hidden')}
        style={mirror ? { transform: 'scaleX(-1)' } : undefined}
      />
      {capture.photo ? (
        <img src={capture.photo.url} alt={t('device.camera.photo')} className="absolute inset-0 size-full object-cover" />
      ) : null}
      {showVideo && !capture.live ? (
        <div aria-hidden className="absolute inset-0 grid place-items-center text-white/60">
          <Camera className="size-10 animate-pulse" />
        </div>
      ) : null}
      {capture.fallback && !capture.photo ? (
        <div aria-hidden className="absolute inset-0 grid place-items-center text-white/60">
          <Camera className="size-10" />
        </div>
      ) : null}
    </div>
  );
}

interface ActionsProps {
  capture: CameraCapture;
  camera: boolean;
  captureLabel: string;
  submitLabel: string;
  submitDisabled: boolean;
  fullWidthShutter: boolean;
  onPick: () => void;
  onCancel: () => void;
  onConfirm: () => void;
}

// On the dark camera look the secondary buttons are light on dark.
const onDark = 'border-transparent bg-white/10 text-white hover:bg-white/20';

function Actions({ capture, camera, captureLabel, submitLabel, submitDisabled, fullWidthShutter, onPick, onCancel, onConfirm }: ActionsProps) {
  const secondary = clsx('flex-1', camera && onDark);
  if (capture.photo) {
    return (
      <div className="flex gap-2">
        <Button variant="outline" className={secondary} onClick={capture.retake}>
          <RotateCcw aria-hidden className="size-4" />
          {t('device.camera.retake')}
        </Button>
        <Button className="flex-1" disabled={submitDisabled} onClick={onConfirm}>
          <Check aria-hidden className="size-4" />
          {submitLabel}
        </Button>
      </div>
    );
  }
  if (capture.fallback) {
    return (
      <div className="flex gap-2">
        <Button className="flex-1" busy={capture.busy} onClick={onPick}>
          {t('device.camera.openPicker')}
        </Button>
        <Button variant="outline" className={secondary} onClick={onCancel}>
          {t('common.cancel')}
        </Button>
      </div>
    );
  }
  const shutterDisabled = !capture.live || capture.busy;
  if (camera && !fullWidthShutter) {
    return (
      <div className="flex justify-center">
        <button
          type="button"
          aria-label={captureLabel}
          aria-busy={capture.busy || undefined}
          disabled={shutterDisabled}
          onClick={capture.capture}
          className={clsx('grid size-20 place-items-center rounded-full border-4 border-white/80 bg-white/20 disabled:opacity-40', focusRing)}
        >
          {capture.busy ? <Loader2 aria-hidden className="size-8 animate-spin" /> : <span aria-hidden className="size-14 rounded-full bg-white" />}
        </button>
      </div>
    );
  }
  if (camera) {
    return (
      <Button className="w-full" disabled={!capture.live} busy={capture.busy} onClick={capture.capture}>
        <Camera aria-hidden className="size-4" />
        {captureLabel}
      </Button>
    );
  }
  return (
    <div className="flex gap-2">
      <Button className="flex-1" disabled={!capture.live} busy={capture.busy} onClick={capture.capture}>
        {captureLabel}
      </Button>
      <Button variant="outline" className={secondary} onClick={onCancel}>
        {t('common.cancel')}
      </Button>
    </div>
  );
}

function SidePanel({ panel, children }: { panel: PhotoCapturePanel | undefined; children: ReactNode }) {
  let step = 0;
  return (
    <aside className="flex w-[360px] shrink-0 flex-col gap-6">
      {panel ? (
        <div>
          <p className="text-lg font-semibold">{panel.title}</p>
          <p className="text-6xl font-semibold tabular-nums tracking-tight">{panel.time}</p>
        </div>
      ) : null}
      <ol className="flex flex-col gap-3">
        {panel?.locationLine ? (
          <li className="flex items-center gap-3">
            <StepNumber n={++step} />
            <span className="flex-1">{panel.locationLine}</span>
            <Check aria-hidden className="size-5 text-success" />
          </li>
        ) : null}
        <li className="flex items-center gap-3">
          <StepNumber n={++step} />
          <span className="flex flex-col">
            <span>{t('device.camera.faceStep')}</span>
            <span className="text-sm text-white/60">{t('device.camera.faceHint')}</span>
          </span>
        </li>
      </ol>
      {children}
    </aside>
  );
}

function StepNumber({ n }: { n: number }) {
  return <span className="grid size-7 shrink-0 place-items-center rounded-full bg-white/15 text-sm font-semibold">{n}</span>;
}

function ErrorLine({ text, camera }: { text: string | null; camera: boolean }) {
  if (!text) return null;
  return (
    <p role="alert" className={clsx('text-center text-sm', camera ? 'text-red-300' : 'text-danger')}>
      {text}
    </p>
  );
}
