// One selfie of a record with its time: fetched only when the record says it
// exists, shown large in a dialog on press, and released when the tile goes.
import { UserRound } from 'lucide-react';
import { useEffect, useState } from 'react';
import { t } from '../../core/catalogue/translate';
import { SheetOrDialog } from '../../core/ui/sheet-or-dialog';
import { focusRing } from '../../core/ui/styles';
import { fetchSelfie, type SelfieKind } from './record-api';

type Photo = { state: 'loading' } | { state: 'none' } | { state: 'shown'; url: string };

function useSelfie(recordId: string, kind: SelfieKind, exists: boolean): Photo {
  const [photo, setPhoto] = useState<Photo>(exists ? { state: 'loading' } : { state: 'none' });
  useEffect(() => {
    if (!exists) {
      setPhoto({ state: 'none' });
      return;
    }
    let url: string | undefined;
    let gone = false;
    setPhoto({ state: 'loading' });
    fetchSelfie(recordId, kind).then(
      (blob) => {
        if (gone) return;
        url = URL.createObjectURL(blob);
        setPhoto({ state: 'shown', url });
      },
      () => {
        if (!gone) setPhoto({ state: 'none' });
      },
    );
    return () => {
      gone = true;
      if (url) URL.revokeObjectURL(url);
    };
  }, [recordId, kind, exists]);
  return photo;
}

export interface SelfieTileProps {
  recordId: string;
  kind: SelfieKind;
  exists: boolean;
  /** "Masuk" or "Pulang". */
  label: string;
  /** The image's description: "Selfie masuk" or "Selfie pulang". */
  description: string;
  time: string;
}

export function SelfieTile({ recordId, kind, exists, label, description, time }: SelfieTileProps) {
  const photo = useSelfie(recordId, kind, exists);
  const [large, setLarge] = useState(false);
  return (
    <figure className="flex min-w-0 flex-1 flex-col gap-1.5">
      {photo.state === 'shown' ? (
        <button type="button" onClick={() => setLarge(true)} className={`overflow-hidden rounded-xl ${focusRing}`}>
          <img src={photo.url} alt={description} className="aspect-[3/4] w-full object-cover" />
        </button>
      ) : (
        <div
          className="flex aspect-[3/4] w-full flex-col items-center justify-center gap-2 rounded-xl bg-surface-muted text-ink-faint"
          role={photo.state === 'loading' ? 'status' : undefined}
          aria-label={photo.state === 'loading' ? t('common.loading') : undefined}
        >
          <UserRound aria-hidden className={photo.state === 'loading' ? 'size-10 animate-pulse' : 'size-10'} />
          {photo.state === 'none' ? <span className="text-sm">{t('attendance.record.noPhoto')}</span> : null}
        </div>
      )}
      <figcaption className="flex items-baseline justify-between gap-2 text-sm">
        <span className="text-ink-muted">{label}</span>
        <span className="font-semibold tabular-nums">{time}</span>
      </figcaption>
      {photo.state === 'shown' ? (
        <SheetOrDialog open={large} onOpenChange={setLarge} title={description} variant="dialog">
          <img src={photo.url} alt={description} className="max-h-[70vh] w-full rounded-xl object-contain" />
        </SheetOrDialog>
      ) : null}
    </figure>
  );
}
