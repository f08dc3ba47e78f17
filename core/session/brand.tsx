import { t } from '../catalogue/translate';

export function BrandMark({ size }: { size: number }) {
  return <img src="/favicon.svg" alt="" width={size} height={size} className="shrink-0" />;
}

/** The product name as a word mark in the brand's navy and blue. */
export function WordMark({ className }: { className?: string }) {
  const name = t('app.name');
  return (
    <span className={className}>
      <span className="text-navy dark:text-ink">{name.slice(0, 4)}</span>
      <span className="text-primary">{name.slice(4)}</span>
    </span>
  );
}
