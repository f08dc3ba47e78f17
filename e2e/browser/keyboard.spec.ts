// A keyboard-only walk through the sidebar frame: sign in, every tab stop a
// control with a visible focus ring in both themes, every area reached from
// the navigation, the quick-create dialog opened and closed with Escape, and
// the skip link past the navigation.
import type { Locator, Page } from '@playwright/test';
import { demoPassword } from './sign-in';
import { expect, test } from './fixtures';

const areas = [
  ['Beranda', '/'],
  ['Tim', '/employees'],
  ['Pekerjaan', '/jobs'],
  ['Kasbon', '/kasbon'],
  ['Transaksi', '/transaksi'],
  ['Gaji', '/payroll'],
  ['Laporan', '/laporan'],
  ['Cabang dan jam kerja', '/branches'],
  ['Aturan gaji', '/settings/payroll'],
  ['Peran dan akses', '/roles'],
  ['Asisten AI', '/asisten-ai'],
  ['Riwayat perubahan', '/audit'],
  ['Lainnya', '/lainnya'],
] as const;

const isFocused = (target: Locator) => target.evaluate((element) => element === document.activeElement);

/** Presses Tab until the target has focus. */
async function tabTo(page: Page, target: Locator, limit = 40) {
  for (let stop = 0; stop < limit; stop++) {
    await page.keyboard.press('Tab');
    if (await isFocused(target)) return;
  }
  throw new Error(`${String(target)} was not reached in ${limit} tab stops`);
}

interface TabStop {
  name: string;
  control: boolean;
  ring: boolean;
}

/** What has focus: its name, whether it is a control, and whether it shows a ring. */
function focusedStop(page: Page): Promise<TabStop | null> {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) return null;
    const role = element.getAttribute('role');
    const control =
      element.matches('a[href], button, input, select, textarea, summary') ||
      ['button', 'link', 'radio', 'checkbox', 'switch', 'tab', 'menuitem', 'option', 'textbox'].includes(role ?? '');
    const style = getComputedStyle(element);
    const outline = style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0;
    const ring = outline || style.boxShadow !== 'none';
    const name = element.getAttribute('aria-label') ?? (element.textContent ?? '').trim().slice(0, 40);
    return { name: `${element.tagName.toLowerCase()} "${name}"`, control, ring };
  });
}

/** Every tab stop of the page once round, starting from the given first one. */
async function walkTabStops(page: Page, first: Locator): Promise<TabStop[]> {
  await tabTo(page, first);
  const stops: TabStop[] = [];
  for (let step = 0; step < 60; step++) {
    const stop = await focusedStop(page);
    if (!stop || (stops.length > 0 && (await isFocused(first)))) break;
    stops.push(stop);
    await page.keyboard.press('Tab');
  }
  return stops;
}

test.describe('keyboard only', { tag: '@desktop' }, () => {
  test('sign in, reach every area, quick-create, skip to content', async ({ page }) => {
    // Sixteen screens, each checked in both themes.
    test.setTimeout(180_000);
    await page.setViewportSize({ width: 1440, height: 900 });

    await page.goto('/login');
    await tabTo(page, page.getByLabel('Email'));
    await page.keyboard.type('owner@wirasta.test');
    await tabTo(page, page.getByLabel('Kata sandi', { exact: true }));
    await page.keyboard.type(demoPassword);
    await page.keyboard.press('Enter');
    const nav = page.getByRole('navigation', { name: 'Navigasi utama' });
    await expect(nav).toBeVisible();

    for (const [label, path] of areas) {
      const link = nav.getByRole('link', { name: label, exact: true });
      await tabTo(page, link);
      await page.keyboard.press('Enter');
      // An area may open its first record at once (the branch desk does).
      await expect(page).toHaveURL((url) => url.pathname === path || url.pathname.startsWith(`${path}/`));
      await expect(link).toHaveAttribute('aria-current', 'page');
    }

    // On the "more" page, with controls in the content too, every stop is a
    // control with a ring, in both themes.
    const skip = page.getByRole('link', { name: 'Langsung ke konten' });
    for (const scheme of ['light', 'dark'] as const) {
      await page.emulateMedia({ colorScheme: scheme });
      await expect(page.locator('html')).toHaveClass(new RegExp(`\\b${scheme}\\b`));
      const stops = await walkTabStops(page, skip);
      expect(stops.length).toBeGreaterThan(areas.length);
      expect(stops.filter((stop) => !stop.control).map((stop) => stop.name), `containers in the tab order (${scheme})`).toEqual([]);
      expect(stops.filter((stop) => !stop.ring).map((stop) => stop.name), `stops without a focus ring (${scheme})`).toEqual([]);
    }
    await page.emulateMedia({ colorScheme: 'light' });
    await expect(page.locator('html')).toHaveClass(/\blight\b/);

    // Quick-create keeps focus inside while open, closes on Escape and gives focus back.
    const catat = page.getByRole('button', { name: 'Catat' });
    await tabTo(page, catat);
    await page.keyboard.press('Enter');
    const dialog = page.getByRole('dialog', { name: 'Catat' });
    await expect(dialog).toBeVisible();
    // The panel itself may take focus from code (Radix does when nothing inside can); it shows no ring.
    const panelOutline = await dialog.evaluate((element) => {
      (element as HTMLElement).focus();
      return getComputedStyle(element).outlineStyle;
    });
    expect(panelOutline).toBe('none');
    for (let stop = 0; stop < 8; stop++) {
      await page.keyboard.press('Tab');
      expect(await dialog.evaluate((element) => element.contains(document.activeElement))).toBe(true);
    }
    await page.keyboard.press('Escape');
    await expect(dialog).toBeHidden();
    await expect(catat).toBeFocused();
    await expect(page).toHaveURL(/\/lainnya$/);

    // The skip link is the first stop of a fresh page and lands in the content, past the navigation.
    await page.reload();
    await expect(nav).toBeVisible();
    await page.keyboard.press('Tab');
    await expect(skip).toBeFocused();
    await expect(skip).toBeInViewport();
    await page.keyboard.press('Enter');
    await expect(page.getByRole('main', { name: 'Konten' })).toBeFocused();
    await page.keyboard.press('Tab');
    expect(await nav.evaluate((element) => element.contains(document.activeElement))).toBe(false);
    expect(await page.getByRole('main').evaluate((element) => element.contains(document.activeElement))).toBe(true);
  });
});
