// Installs the text catalogue before any module can render a text.
import './catalogue';
import { RouterProvider } from '@tanstack/react-router';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../assets/app.css';
import { targetPlatform } from '../core/build-settings';
import { queryClient } from '../core/query-client';
import { createAppRouter } from './router';

document.documentElement.dataset.platform = targetPlatform === 'android' ? 'android' : 'web';

const container = document.getElementById('root');
if (!container) throw new Error('Root element #root tidak ditemukan');

const router = createAppRouter(queryClient);

createRoot(container).render(
  <StrictMode>
    <RouterProvider router={router} />
  </StrictMode>,
);
