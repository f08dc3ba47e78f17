// Class lists shared by the frames' controls, so every frame's buttons and
// rows look and focus alike.
export const focusRing =
  'outline-none focus-visible:ring-2 focus-visible:ring-focus focus-visible:ring-offset-2 focus-visible:ring-offset-canvas';

export const iconButtonClass = `grid size-10 shrink-0 place-items-center rounded-full text-ink-muted transition-colors hover:bg-surface-muted hover:text-ink ${focusRing}`;

export const rowClass = `flex min-h-14 w-full items-center gap-3 px-4 py-3 text-left transition-colors hover:bg-surface-muted ${focusRing} focus-visible:ring-inset focus-visible:ring-offset-0`;

export const cardClass = 'overflow-hidden rounded-2xl border border-line bg-surface';
