import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';
import { loadBuildSettings } from './build-settings.mjs';

const settings = loadBuildSettings();

export default defineConfig({
  root: '.',
  publicDir: 'assets/public',
  plugins: [react(), tailwindcss()],
  define: {
    __WIRASTA_SETTINGS__: JSON.stringify({
      productName: settings.productName,
      version: settings.version,
      apiOrigin: settings.apiOrigin,
      targetPlatform: settings.targetPlatform,
    }),
  },
  server: { port: 1420, strictPort: true, host: '127.0.0.1' },
  preview: { host: '127.0.0.1', strictPort: true },
  build: {
    outDir: process.env.WIRASTA_UI_OUT ?? 'build/ui',
    emptyOutDir: true,
    assetsDir: 'assets',
    // The desktop host resolves every path against its embedded table; keep
    // file names content-hashed and URLs absolute.
    target: 'es2022',
    chunkSizeWarningLimit: 1024,
  },
  base: '/',
});
