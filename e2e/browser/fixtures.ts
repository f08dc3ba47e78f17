// The browser specs' `test` and `expect`: import them from here, never from
// '@playwright/test'. Every screen a test reaches is checked for
// accessibility in the light and the dark theme (see axe-check.ts), and a
// serious or critical violation fails the test.
//
// A screen is the path, the window size and the open dialogs. It is checked
// the first time the test acts on it (just before a click, a fill, a key
// press, a navigation; a locator action first waits for its target to be
// visible, so the screen has come up) and once more when the test ends.
import { test as base, type Locator, type Page } from '@playwright/test';
import { checkBothSchemes, describeFindings } from './axe-check';

export { expect } from '@playwright/test';

class ScreenWatcher {
  private readonly checked = new Set<string>();
  private busy = false;

  constructor(private readonly page: Page) {}

  private async currentScreen(): Promise<string | null> {
    return this.page.evaluate(() => {
      if (!/^https?:$/.test(location.protocol)) return null;
      const dialogs = [...document.querySelectorAll('[role=dialog], [role=alertdialog]')].map((dialog) => {
        const label = dialog.getAttribute('aria-label');
        const labelledBy = dialog.getAttribute('aria-labelledby');
        return label ?? (labelledBy ? document.getElementById(labelledBy)?.textContent : null) ?? 'dialog';
      });
      const open = dialogs.length > 0 ? ` with dialog ${dialogs.join(', ')}` : '';
      return `${location.pathname} at ${innerWidth}×${innerHeight}${open}`;
    });
  }

  /** Checks the screen the page shows unless this test has checked it already. */
  async checkScreen(): Promise<void> {
    if (this.busy || this.page.isClosed()) return;
    this.busy = true;
    try {
      // A page between two documents has no screen to check yet.
      const screen = await this.currentScreen().catch(() => null);
      if (screen === null || this.checked.has(screen)) return;
      this.checked.add(screen);
      await base.step(
        `accessibility of ${screen}`,
        async (step) => {
          const findings = await checkBothSchemes(this.page).catch((error: unknown) => {
            // The test's previous action may still be leaving the page.
            if (this.page.isClosed() || /context was destroyed|navigat/i.test(String(error))) return [];
            throw error;
          });
          if (findings.length === 0) return;
          await step.attach('axe violations', { body: JSON.stringify(findings, null, 2), contentType: 'application/json' });
          throw new Error(describeFindings(screen, findings));
        },
        { box: true },
      );
    } finally {
      this.busy = false;
    }
  }
}

const watchers = new WeakMap<Page, ScreenWatcher>();

async function beforeAction(page: Page, target?: Locator): Promise<void> {
  const watcher = watchers.get(page);
  if (!watcher) return;
  // The action waits for its target anyway; waiting first lets the screen
  // come up before it is checked. A target that never shows fails the action itself.
  if (target) await target.waitFor({ state: 'visible' }).catch(() => undefined);
  await watcher.checkScreen();
}

type Action = (...args: unknown[]) => Promise<unknown>;

const thisFile = new URL(import.meta.url).pathname;

/** Drops this file's frames from an error's stack, so that a report points at the test's own line. */
function fromTheTest(error: unknown): unknown {
  if (error instanceof Error && error.stack) {
    error.stack = error.stack
      .split('\n')
      .filter((line) => !line.includes(thisFile))
      .join('\n');
  }
  return error;
}

function hook(owner: object, names: readonly string[], page: (self: unknown) => Page, target?: (self: unknown) => Locator) {
  const methods = owner as Record<string, Action>;
  for (const name of names) {
    const original = methods[name];
    if (typeof original !== 'function') continue;
    methods[name] = async function (this: unknown, ...args: unknown[]) {
      try {
        await beforeAction(page(this ?? owner), target?.(this ?? owner));
        return await original.apply(this, args);
      } catch (error) {
        throw fromTheTest(error);
      }
    };
  }
}

// Locator actions that wait for a visible target, and those that do not.
const locatorActions = ['click', 'dblclick', 'tap', 'fill', 'clear', 'press', 'pressSequentially', 'type', 'check', 'uncheck', 'setChecked', 'selectOption', 'dragTo'];
const hiddenTargetActions = ['setInputFiles'];
const hookedLocators = new WeakSet<object>();

function watch(page: Page) {
  if (watchers.has(page)) return;
  watchers.set(page, new ScreenWatcher(page));
  const locatorPrototype = Object.getPrototypeOf(page.locator(':root')) as object;
  if (!hookedLocators.has(locatorPrototype)) {
    hookedLocators.add(locatorPrototype);
    const pageOf = (locator: unknown) => (locator as Locator).page();
    hook(locatorPrototype, locatorActions, pageOf, (locator) => locator as Locator);
    hook(locatorPrototype, hiddenTargetActions, pageOf);
  }
  hook(page, ['goto', 'reload', 'goBack', 'goForward'], () => page);
  hook(page.keyboard, ['press', 'type', 'insertText'], () => page);
  hook(page.mouse, ['click', 'dblclick'], () => page);
}

export const test = base.extend<{ accessibilityCheck: void }>({
  accessibilityCheck: [
    async ({ page, context }, use, testInfo) => {
      watch(page);
      context.on('page', watch);
      await use();
      context.off('page', watch);
      if (testInfo.status !== testInfo.expectedStatus) return;
      for (const open of context.pages()) await watchers.get(open)?.checkScreen();
    },
    { auto: true },
  ],
});
