/** The status colours shared by pills, badges and stat tiles. */
export const TONES = ['neutral', 'primary', 'success', 'warning', 'danger', 'hero'] as const;

export type Tone = (typeof TONES)[number];

export interface ToneClasses {
  /** Soft background with coloured text: status pills and badges. */
  pill: string;
  /** A small solid mark in the tone: dots beside a label, count badges. */
  dot: string;
  /** Stat tile surface and its figure. */
  tile: string;
  /** Icon or figure colour on a neutral surface. */
  text: string;
}

export const TONE_CLASSES: Record<Tone, ToneClasses> = {
  neutral: {
    pill: 'bg-surface-muted text-ink-muted ring-1 ring-inset ring-line',
    dot: 'bg-ink-faint',
    tile: 'bg-surface text-ink border border-line',
    text: 'text-ink-muted',
  },
  primary: {
    pill: 'bg-primary-soft text-primary ring-1 ring-inset ring-primary/20',
    dot: 'bg-primary',
    tile: 'bg-primary-soft text-primary border border-primary/20',
    text: 'text-primary',
  },
  success: {
    pill: 'bg-success-soft text-success ring-1 ring-inset ring-success/20',
    dot: 'bg-success',
    tile: 'bg-success-soft text-success border border-success/20',
    text: 'text-success',
  },
  warning: {
    pill: 'bg-warning-soft text-warning ring-1 ring-inset ring-warning/25',
    dot: 'bg-warning',
    tile: 'bg-warning-soft text-warning border border-warning/25',
    text: 'text-warning',
  },
  danger: {
    pill: 'bg-danger-soft text-danger ring-1 ring-inset ring-danger/20',
    dot: 'bg-danger',
    tile: 'bg-danger-soft text-danger border border-danger/20',
    text: 'text-danger',
  },
  hero: {
    pill: 'bg-hero text-hero-ink ring-1 ring-inset ring-hero',
    dot: 'bg-hero-ink',
    tile: 'bg-hero text-hero-ink border border-hero',
    text: 'text-hero-ink',
  },
};
