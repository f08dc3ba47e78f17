import { defineConfig, mergeConfig } from 'vitest/config';
import viteConfig from './vite.config';

// Unit tests run far from the Indonesian zones so that any use of the
// device's zone where a branch's zone belongs shows up as a failure.
process.env.TZ = 'America/Los_Angeles';

export default mergeConfig(
  viteConfig,
  defineConfig({
    test: {
      environment: 'jsdom',
      include: ['core/**/*.test.{ts,tsx}', 'app/**/*.test.{ts,tsx}', 'features/**/*.test.{ts,tsx}', 'console/**/*.test.{ts,tsx}'],
      setupFiles: ['app/test-setup.ts'],
      restoreMocks: true,
      // A guard against a test that hangs, not a speed check: screen tests
      // that type into dialogs take several seconds on a busy 2-core machine.
      testTimeout: 20_000,
    },
  }),
);
