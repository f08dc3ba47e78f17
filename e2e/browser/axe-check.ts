// One accessibility check of what a page shows now, in its own theme and in
// the other one: axe with the WCAG 2 A and AA rules, keeping the serious and
// critical findings.
import AxeBuilder from '@axe-core/playwright';
import type { Page } from '@playwright/test';
import axe, { type Result } from 'axe-core';

export type Scheme = 'light' | 'dark';

export interface Finding {
  scheme: Scheme;
  violations: Result[];
}

const tags = ['wcag2a', 'wcag2aa'];

// The entry document's viewport forbids zooming on purpose (the host window
// is the app's window, not a web page).
const excepted = ['meta-viewport'];

const blocking = new Set(['serious', 'critical']);

// The builder sends axe's whole source with every run, which costs far more
// than the run itself; the source goes in once per document instead, and the
// builder is handed this no-op in its place.
const injectedAlready = '/* axe-core is in the page already */';

async function analyze(page: Page): Promise<Result[]> {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axe.source);
  // Legacy mode runs axe inside the page instead of opening a blank page in
  // the test's context for every run; the interface has no frames.
  const results = await new AxeBuilder({ page, axeSource: injectedAlready })
    .options({ resultTypes: ['violations'] })
    .withTags(tags)
    .disableRules(excepted)
    .setLegacyMode()
    .analyze();
  return results.violations.filter((violation) => blocking.has(violation.impact ?? ''));
}

/**
 * Switches the root's theme class (the whole palette hangs on it) with
 * transitions paused, so that colours are read settled. `restore` puts back
 * the class and colour scheme the app set last and resumes transitions. The
 * app may change its theme while a check runs (a test switched the emulated
 * colour scheme): an observer takes such a change as the class to restore
 * and shows the wanted theme again, so the check never leaves a stale theme.
 */
async function showScheme(page: Page, scheme: Scheme | 'restore'): Promise<void> {
  await page.evaluate(async (wanted) => {
    interface Look {
      className: string;
      colorScheme: string;
    }
    interface State {
      apps: Look;
      wanted: Scheme | null;
      observer: MutationObserver;
    }
    const root = document.documentElement;
    const holder = window as unknown as { __axeTheme?: State };
    const show = (state: State) => {
      if (state.wanted === null) return;
      root.classList.remove('light', 'dark');
      root.classList.add(state.wanted);
      root.style.colorScheme = state.wanted;
      state.observer.takeRecords(); // our own change, not the app's
    };
    const noteApp = (state: State, records: MutationRecord[]) => {
      if (records.length === 0) return;
      state.apps = { className: root.className, colorScheme: root.style.colorScheme };
      show(state);
    };

    let state = holder.__axeTheme;
    if (!state) {
      const observer = new MutationObserver((records) => {
        if (holder.__axeTheme) noteApp(holder.__axeTheme, records);
      });
      observer.observe(root, { attributes: true, attributeFilter: ['class', 'style'] });
      state = { apps: { className: root.className, colorScheme: root.style.colorScheme }, wanted: null, observer };
      holder.__axeTheme = state;
      const pause = document.createElement('style');
      pause.id = 'axe-pause';
      pause.textContent = '*, *::before, *::after { transition: none !important; animation: none !important; }';
      document.head.append(pause);
    }
    noteApp(state, state.observer.takeRecords());
    if (wanted === 'restore') {
      state.observer.disconnect();
      root.className = state.apps.className;
      root.style.colorScheme = state.apps.colorScheme;
      delete holder.__axeTheme;
      document.getElementById('axe-pause')?.remove();
      return;
    }
    state.wanted = wanted;
    show(state);
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  }, scheme);
}

/** Checks the page in both themes and gives back the findings of each theme that has any. */
export async function checkBothSchemes(page: Page): Promise<Finding[]> {
  const dark = await page.evaluate(() => document.documentElement.classList.contains('dark'));
  const order: Scheme[] = dark ? ['dark', 'light'] : ['light', 'dark'];
  const findings: Finding[] = [];
  try {
    for (const scheme of order) {
      await showScheme(page, scheme);
      const violations = await analyze(page);
      if (violations.length > 0) findings.push({ scheme, violations });
    }
  } finally {
    if (!page.isClosed()) await showScheme(page, 'restore').catch(() => undefined);
  }
  return findings;
}

/** A readable account of the findings on one screen, one line per element. */
export function describeFindings(screen: string, findings: readonly Finding[]): string {
  const lines = [`Accessibility violations on ${screen}:`];
  for (const { scheme, violations } of findings) {
    for (const violation of violations) {
      lines.push(`  [${scheme}] ${violation.id} (${violation.impact}): ${violation.help}`);
      for (const node of violation.nodes.slice(0, 8)) {
        const summary = (node.failureSummary ?? '').replace(/\s+/g, ' ').trim();
        lines.push(`    ${node.target.join(' ')} — ${summary}`);
      }
      if (violation.nodes.length > 8) lines.push(`    … and ${violation.nodes.length - 8} more`);
    }
  }
  return lines.join('\n');
}
