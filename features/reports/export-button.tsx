// "Unduh PDF": asks the service for the report as a PDF and saves it under
// the service's file name when it fits the pattern, else "laporan-{kind}.pdf".
import clsx from 'clsx';
import { Download, Loader2 } from 'lucide-react';
import { toast } from 'sonner';
import { t } from '../../core/catalogue/translate';
import { ApiError } from '../../core/http';
import { saveFile, SaveFileError } from '../../core/save-file';
import { buttonClass } from '../../core/ui/styles';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { exportReport, type ReportKind, type ReportParameters } from './api';
import { fallbackFileName } from './report-rules';

export function downloadFailureText(error: unknown): string {
  return error instanceof ApiError || error instanceof SaveFileError ? error.message : t('reports.downloadFailed');
}

export function ExportButton({ kind, parameters, ready, wide }: { kind: ReportKind; parameters: ReportParameters; ready: boolean; wide: boolean }) {
  const latch = useBusyLatch();
  const download = () =>
    latch.run(async () => {
      try {
        const { blob, fileName } = await exportReport(kind, parameters, fallbackFileName(kind));
        saveFile(blob, fileName, 'application/pdf');
        toast.success(t('reports.downloaded'));
      } catch (error) {
        toast.error(downloadFailureText(error));
      }
    });
  return (
    <button
      type="button"
      onClick={() => void download()}
      disabled={latch.busy || !ready}
      aria-busy={latch.busy || undefined}
      className={clsx(buttonClass('primary', 'compact'), wide && 'h-11 w-full')}
    >
      {latch.busy ? <Loader2 aria-hidden className="size-4 animate-spin" /> : <Download aria-hidden className="size-4" />}
      {latch.busy ? t('reports.preparing') : t('reports.download')}
    </button>
  );
}
