import { defineConfig, mergeConfig } from 'vitest/config';
import viteConfig from './vite.config';

export default mergeConfig(
  viteConfig,
  defineConfig({
    test: {
      environment: 'jsdom',
      include: ['core/**/*.test.{ts,tsx}', 'features/**/*.test.{ts,tsx}', 'console/**/*.test.{ts,tsx}'],
      setupFiles: ['core/test-setup.ts'],
      restoreMocks: true,
    },
  }),
);
