// Saving a file: the bytes go to the web view as a named download; where it
// lands is the web view's (or the host's) download behaviour.

export const SAVE_FILE_FAILED = 'Gagal menyimpan berkas';

/** A file that could not be handed over; its message is shown as it is. */
export class SaveFileError extends Error {
  override name = 'SaveFileError';
}

/** How long the temporary address outlives the click that started the download. */
const RELEASE_AFTER_MS = 1000;

export function saveFile(bytes: Uint8Array | Blob, fileName: string, type: string): void {
  const blob = bytes instanceof Blob ? bytes : new Blob([bytes as Uint8Array<ArrayBuffer>], { type });
  if (blob.size === 0) throw new SaveFileError(SAVE_FILE_FAILED);
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), RELEASE_AFTER_MS);
}
