import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../assets/app.css';
import { t } from './catalogue/translate';

const container = document.getElementById('root');
if (!container) throw new Error('Root element #root tidak ditemukan');

createRoot(container).render(
  <StrictMode>
    <main className="flex min-h-full flex-col items-center justify-center gap-3 bg-canvas text-ink">
      <img src="/favicon.svg" alt="" width={72} height={72} />
      <h1 className="text-3xl font-semibold tracking-tight">{t('app.name')}</h1>
      <p className="text-ink-muted">{t('app.tagline')}</p>
    </main>
  </StrictMode>,
);
