import { configDefaults, defineConfig, mergeConfig } from 'vitest/config';
import viteConfig from './vite.config';

// Unit tests run far from the Indonesian zones so that any use of the
// device's zone where a branch's zone belongs shows up as a failure.
process.env.TZ = 'America/Los_Angeles';

const testFiles = ['core/**/*.test.{ts,tsx}', 'app/**/*.test.{ts,tsx}', 'features/**/*.test.{ts,tsx}', 'console/**/*.test.{ts,tsx}'];

// Tests of plain rules, which touch neither the page nor its storage, run
// without a simulated page: setting one up costs more than most of these
// files take to run. Every other test file (a new one too) gets the page.
const withoutPage = [
  'app/catalogue.test.ts',
  'core/access.test.ts',
  'core/catalogue/translate.test.ts',
  'core/charts/bar-columns.test.ts',
  'core/clock-time.test.ts',
  'core/day-grouping.test.ts',
  'core/frame/frame-rules.test.ts',
  'core/frame/frame-shape.test.ts',
  'core/initials.test.ts',
  'core/money.test.ts',
  'core/session/session-rules.test.ts',
  'features/attendance/queue-conflict.test.ts',
  'features/attendance/staff-day.test.ts',
  'features/audit/audit-rules.test.ts',
  'features/branches/branch-form-rules.test.ts',
  'features/branches/list-rules.test.ts',
  'features/employees/employee-form-rules.test.ts',
  'features/employees/team-rules.test.ts',
  'features/kasbon/kasbon-rules.test.ts',
  'features/payroll/day-pay-rules.test.ts',
  'features/payroll/pay-figures.test.ts',
  'features/payroll/pay-rules.test.ts',
  'features/reports/report-layout.test.ts',
  'features/reports/report-rules.test.ts',
  'features/roles/editor-rules.test.ts',
  'features/roles/label-rules.test.ts',
  'features/transactions/form-rules.test.ts',
  'features/transactions/period-rules.test.ts',
];

export default mergeConfig(
  viteConfig,
  defineConfig({
    test: {
      setupFiles: ['app/test-setup.ts'],
      restoreMocks: true,
      // A guard against a test that hangs, not a speed check: screen tests
      // that type into dialogs take several seconds on a busy 2-core machine.
      testTimeout: 20_000,
      projects: [
        { extends: true, test: { name: 'page', environment: 'jsdom', include: testFiles, exclude: [...configDefaults.exclude, ...withoutPage] } },
        { extends: true, test: { name: 'rules', environment: 'node', include: withoutPage } },
      ],
    },
  }),
);
