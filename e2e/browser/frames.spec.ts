// The navigation frames per demo persona: the sidebar and rail of the desktop
// build, the phone frame of the phone build; the quick-create menu; the
// appearance choice across a reload. Each frame is also photographed in both
// themes under test-results/frames for a look by eye.
import type { Page } from '@playwright/test';
import { expect, test } from './fixtures';
import { openSignedIn } from './sign-in';

const shotDir = new URL('../../test-results/frames/', import.meta.url).pathname;

const settings = ['Cabang dan jam kerja', 'Aturan gaji', 'Peran dan akses', 'Asisten AI', 'Riwayat perubahan'];

const personas = [
  {
    email: 'owner@wirasta.test',
    name: 'owner',
    wide: ['Beranda', 'Tim', 'Pekerjaan', 'Kasbon', 'Transaksi', 'Gaji', 'Laporan'],
    settings,
    phone: ['Beranda', 'Tim', 'Catat', 'Gaji', 'Lainnya'],
    catat: true,
  },
  {
    email: 'supervisor@wirasta.test',
    name: 'supervisor',
    wide: ['Beranda', 'Absen', 'Tim', 'Pekerjaan', 'Kasbon', 'Gaji'],
    settings: [],
    phone: ['Beranda', 'Tim', 'Absen', 'Gaji', 'Lainnya'],
    catat: false,
  },
  {
    email: 'kasir@wirasta.test',
    name: 'kasir',
    // The cashier's role also accepts jobs; that area follows the role's own ones.
    wide: ['Beranda', 'Absen', 'Transaksi', 'Kasbon', 'Gaji', 'Pekerjaan'],
    settings: [],
    phone: ['Beranda', 'Transaksi', 'Absen', 'Gaji', 'Lainnya'],
    catat: false,
  },
  {
    email: 'karyawan@wirasta.test',
    name: 'karyawan',
    wide: ['Beranda', 'Absen', 'Pekerjaan', 'Kasbon', 'Gaji'],
    settings: [],
    phone: ['Beranda', 'Pekerjaan', 'Absen', 'Gaji', 'Lainnya'],
    catat: false,
  },
] as const;

const mainNavigation = (page: Page) => page.getByRole('navigation', { name: 'Navigasi utama' });

async function signedIn(page: Page, email: string) {
  await openSignedIn(page, email);
  await expect(mainNavigation(page)).toBeVisible();
}

/** Photographs the page in the light and the dark scheme (the stored choice follows the system). */
async function photograph(page: Page, name: string) {
  for (const scheme of ['light', 'dark'] as const) {
    await page.emulateMedia({ colorScheme: scheme });
    await expect(page.locator('html')).toHaveClass(new RegExp(`\\b${scheme}\\b`));
    await page.screenshot({ path: `${shotDir}${name}-${scheme}.png`, animations: 'disabled' });
  }
  await page.emulateMedia({ colorScheme: 'light' });
  // The screens that follow are read in the light theme.
  await expect(page.locator('html')).toHaveClass(/\blight\b/);
}

test.describe('desktop frames', { tag: '@desktop' }, () => {
  for (const persona of personas) {
    test(`${persona.name}: sidebar at 1440×900 and rail at 1100×800`, async ({ page }) => {
      await page.setViewportSize({ width: 1440, height: 900 });
      await signedIn(page, persona.email);
      const nav = mainNavigation(page);
      await expect(nav.getByRole('link')).toHaveText([...persona.wide, ...persona.settings, 'Lainnya']);
      await expect(nav.getByRole('link', { name: 'Beranda' })).toHaveAttribute('aria-current', 'page');
      await expect(page.getByRole('button', { name: 'Catat' })).toHaveCount(persona.catat ? 1 : 0);
      await expect(page.getByRole('banner').getByRole('heading', { level: 1 })).toHaveText('Beranda');
      await photograph(page, `sidebar-${persona.name}`);

      await page.setViewportSize({ width: 1100, height: 800 });
      await expect(nav.getByRole('link')).toHaveText([...persona.wide, 'Lainnya']);
      await expect(page.getByRole('link', { name: 'Akun' })).toHaveAttribute('href', '/profile');
      await expect(page.getByRole('button', { name: 'Catat' })).toHaveCount(persona.catat ? 1 : 0);
      await photograph(page, `rail-${persona.name}`);

      // The "more" page in the rail holds what the column has no room for.
      await nav.getByRole('link', { name: 'Lainnya' }).click();
      await expect(page).toHaveURL(/\/lainnya$/);
      for (const label of persona.settings) await expect(page.getByRole('main').getByRole('link', { name: label })).toBeVisible();
      await photograph(page, `rail-more-${persona.name}`);
    });
  }

  test('the quick-create dialog navigates and closes', async ({ page }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
    await signedIn(page, 'owner@wirasta.test');
    await page.getByRole('button', { name: 'Catat' }).click();
    const dialog = page.getByRole('dialog', { name: 'Catat' });
    await expect(dialog.getByRole('link')).toHaveText(['Transaksi', 'Pekerjaan', 'Kasbon', 'Karyawan baru']);
    await photograph(page, 'sidebar-catat');
    await dialog.getByRole('link', { name: 'Pekerjaan' }).click();
    await expect(page).toHaveURL(/\/jobs\/new$/);
    await expect(dialog).toBeHidden();
    await expect(page.getByRole('banner').getByRole('heading', { level: 1 })).toHaveText('Catat pekerjaan');

    // Escape closes it without going anywhere.
    await page.getByRole('button', { name: 'Catat' }).click();
    await expect(dialog).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(dialog).toBeHidden();
    await expect(page).toHaveURL(/\/jobs\/new$/);
  });

  test('the appearance choice applies at once and survives a reload', async ({ page }) => {
    await page.setViewportSize({ width: 1440, height: 900 });
    await signedIn(page, 'karyawan@wirasta.test');
    await page.goto('/lainnya');
    const row = page.getByRole('button', { name: /Tampilan/ });
    await row.click();
    const chooser = page.getByRole('dialog', { name: 'Tampilan' });
    await expect(chooser.getByRole('radio')).toHaveText(['Terang', 'Gelap', 'Ikuti sistem']);
    await chooser.getByRole('radio', { name: 'Gelap' }).click();
    await expect(chooser).toBeHidden();
    await expect(page.locator('html')).toHaveClass(/\bdark\b/);
    await page.reload();
    await expect(page.locator('html')).toHaveClass(/\bdark\b/);
    await expect(page.getByRole('button', { name: /Tampilan/ })).toContainText('Gelap');
    await page.screenshot({ path: `${shotDir}sidebar-more-karyawan-dark-chosen.png` });
  });
});

test.describe('phone frame', { tag: '@phone' }, () => {
  for (const persona of personas) {
    test(`${persona.name}: tab bar at 390×844`, async ({ page }) => {
      await signedIn(page, persona.email);
      const tabs = mainNavigation(page).getByRole('listitem');
      await expect(tabs).toHaveText([...persona.phone]);
      await photograph(page, `phone-${persona.name}`);
      await mainNavigation(page).getByRole('link', { name: 'Lainnya' }).click();
      await expect(page).toHaveURL(/\/lainnya$/);
      await expect(page.getByRole('link', { name: /Lainnya/ })).toHaveAttribute('aria-current', 'page');
      await photograph(page, `phone-more-${persona.name}`);
    });
  }

  test('the quick-create sheet navigates and closes', async ({ page }) => {
    await signedIn(page, 'owner@wirasta.test');
    await mainNavigation(page).getByRole('button', { name: 'Catat' }).click();
    const sheet = page.getByRole('dialog', { name: 'Catat' });
    await expect(sheet.getByRole('link')).toHaveText(['Transaksi', 'Pekerjaan', 'Kasbon', 'Karyawan baru']);
    await photograph(page, 'phone-catat');
    await sheet.getByRole('link', { name: 'Transaksi' }).click();
    await expect(page).toHaveURL(/\/transaksi\/new$/);
    await expect(sheet).toBeHidden();
    // A creation screen is left with the cross, without the tab bar.
    await expect(mainNavigation(page)).toHaveCount(0);
    await page.getByRole('link', { name: 'Tutup' }).click();
    await expect(page).toHaveURL(/\/transaksi$/);
  });

  test('the appearance sheet changes the theme and it survives a reload', async ({ page }) => {
    await signedIn(page, 'kasir@wirasta.test');
    await page.goto('/lainnya');
    await page.getByRole('button', { name: /Tampilan/ }).click();
    const sheet = page.getByRole('dialog', { name: 'Tampilan' });
    await photograph(page, 'phone-tampilan');
    await sheet.getByRole('radio', { name: 'Terang' }).click();
    await expect(sheet).toBeHidden();
    await page.emulateMedia({ colorScheme: 'dark' });
    await page.reload();
    await expect(page.locator('html')).toHaveClass(/\blight\b/);
    await expect(page.getByRole('button', { name: /Tampilan/ })).toContainText('Terang');
  });
});
