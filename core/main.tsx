import { RouterProvider } from '@tanstack/react-router';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../assets/app.css';
import { targetPlatform } from './build-settings';
import { queryClient } from './query-client';
import { createAppRouter } from './routes/router';

document.documentElement.dataset.platform = targetPlatform === 'android' ? 'android' : 'web';

const container = document.getElementById('root');
if (!container) throw new Error('Root element #root tidak ditemukan');

const router = createAppRouter(queryClient);

createRoot(container).render(
  <StrictMode>
    <RouterProvider router={router} />
  </StrictMode>,
);
