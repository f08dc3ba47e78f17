// The receipt section of a job: the photo of this version (large on press),
// else a place to take one, else "Belum ada foto nota". Taking a photo opens
// the capture sheet with the rear camera and uploads the confirmed JPEG.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import { Camera } from 'lucide-react';
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { PhotoCaptureSheet } from '../../core/device/photo-capture-sheet';
import { failureText } from '../../core/http';
import { Button } from '../../core/ui/button';
import { SheetOrDialog } from '../../core/ui/sheet-or-dialog';
import { cardClass, focusRing } from '../../core/ui/styles';
import type { BusyLatch } from '../../core/ui/use-busy-latch';
import { afterJobChange, receiptQuery, uploadReceipt, type Job } from './api';

function useBlobUrl(blob: Blob | undefined): string | undefined {
  const [url, setUrl] = useState<string>();
  useEffect(() => {
    if (!blob) return;
    const made = URL.createObjectURL(blob);
    setUrl(made);
    return () => {
      URL.revokeObjectURL(made);
      setUrl(undefined);
    };
  }, [blob]);
  return url;
}

export function useReceiptUpload(job: Job, latch: BusyLatch) {
  const client = useQueryClient();
  const [capturing, setCapturing] = useState(false);
  const upload = (photo: Blob) => {
    // The sheet closes as the upload starts.
    setCapturing(false);
    void latch.run(async () => {
      try {
        await uploadReceipt(job.id, photo);
        toast.success(t('jobs.done.photo'));
        void afterJobChange(client, job.id);
      } catch (error) {
        toast.error(failureText(error, t('jobs.failed.upload')));
      }
    });
  };
  const sheet = (
    <PhotoCaptureSheet
      open={capturing}
      onCancel={() => setCapturing(false)}
      onConfirm={upload}
      title={t('jobs.photo.title')}
      hint={t('jobs.photo.hint')}
      captureLabel={t('jobs.photo.capture')}
      submitLabel={t('jobs.photo.submitUpload')}
      facing="environment"
      mirror={false}
      submitDisabled={latch.busy}
    />
  );
  return { open: () => setCapturing(true), sheet };
}

export function JobReceipt({ job, heading, canTake, onTake, busy }: { job: Job; heading: string; canTake: boolean; onTake: () => void; busy: boolean }) {
  const photo = useQuery({ ...receiptQuery(job.id, job.updatedAt), enabled: job.receiptHasPhoto });
  const url = useBlobUrl(photo.data);
  const [large, setLarge] = useState(false);
  return (
    <section aria-label={heading} className="flex flex-col gap-2">
      <div className="flex items-center justify-between gap-2 px-1">
        <h3 className="text-sm font-semibold text-ink-muted">{heading}</h3>
        {job.receiptHasPhoto && canTake ? (
          <Button size="compact" variant="text" disabled={busy} onClick={onTake}>
            {t('jobs.action.retakePhoto')}
          </Button>
        ) : null}
      </div>
      {job.receiptHasPhoto ? (
        url ? (
          <button type="button" onClick={() => setLarge(true)} className={`overflow-hidden rounded-2xl ${focusRing}`}>
            <img src={url} alt={t('jobs.receiptAlt')} className="max-h-64 w-full object-cover" />
          </button>
        ) : (
          <div className={`${cardClass} grid h-40 place-items-center text-sm text-ink-muted`} role={photo.isPending ? 'status' : undefined}>
            {photo.isError ? t('common.photoUnavailable') : t('common.loading')}
          </div>
        )
      ) : canTake ? (
        <button type="button" disabled={busy} onClick={onTake} className={`${cardClass} flex h-32 flex-col items-center justify-center gap-2 border-dashed text-primary ${focusRing}`}>
          <Camera aria-hidden className="size-7" />
          <span className="font-medium">{t('jobs.action.takePhoto')}</span>
        </button>
      ) : (
        <p className={`${cardClass} px-4 py-6 text-center text-sm text-ink-muted`}>{t('jobs.noReceipt')}</p>
      )}
      {url ? (
        <SheetOrDialog open={large} onOpenChange={setLarge} title={t('jobs.receiptAlt')} variant="dialog">
          <img src={url} alt={t('jobs.receiptAlt')} className="max-h-[70vh] w-full rounded-xl object-contain" />
        </SheetOrDialog>
      ) : null}
    </section>
  );
}
