// Reports: the owner reads the transactions report with its chart and table,
// switches kind and month and downloads the PDF; the report reader sees no
// download; the phone starts on "Operasional" with chips and short month
// labels. The tests only read the demo's figures.
import type { Page } from '@playwright/test';
import { serviceNow } from '../service-clock';
import { expect, test } from './fixtures';
import { openSignedIn } from './sign-in';

async function openReports(page: Page, email: string) {
  await page.clock.setSystemTime(new Date(serviceNow));
  await openSignedIn(page, email, '/laporan');
}

test('owner on the desktop: transactions with chart and cashiers, other kinds and months, PDF download', { tag: '@desktop' }, async ({ page }) => {
  await openReports(page, 'owner@wirasta.test');
  const main = page.getByRole('main');
  const kinds = main.getByRole('radiogroup', { name: 'Jenis laporan' });
  await expect(kinds.getByRole('radio', { name: 'Transaksi' })).toBeChecked();
  await expect(kinds.getByRole('radio')).toHaveText(['Operasional', 'Absensi', 'Pekerjaan', 'Kasbon', 'Gaji', 'Transaksi']);

  const chart = main.getByRole('list', { name: 'Pendapatan' });
  await expect(chart.getByRole('listitem').first()).toContainText('Mg 1');
  await expect(main.getByRole('heading', { name: 'Jenis pembayaran' })).toBeVisible();
  await expect(main.getByRole('heading', { name: 'Per karyawan' })).toBeVisible();
  await expect(main.getByRole('cell', { name: 'Rina Marlina' })).toBeVisible();

  const month = page.getByRole('combobox', { name: 'Rentang' });
  await expect(month).toHaveValue('2026-03');
  await expect(month.locator('option')).toHaveCount(12);
  await expect(month.locator('option').first()).toHaveText('Maret 2026');

  // February: every week drawn, none faded.
  await month.selectOption('2026-02');
  await expect(chart.getByRole('listitem')).toHaveCount(4);
  await expect(chart.locator('[data-emphasis=faded]')).toHaveCount(0);

  const download = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Unduh PDF' }).click();
  expect((await download).suggestedFilename()).toBe('laporan-transaksi-2026-02-01-2026-02-28.pdf');
  await expect(page.getByText('Laporan PDF diunduh.')).toBeVisible();

  await kinds.getByRole('radio', { name: 'Absensi' }).click();
  const headline = main.getByRole('region', { name: 'Hadir' });
  await expect(headline).toContainText('1 Feb 2026 – 28 Feb 2026');
  await expect(main.getByText('Hadir %')).toBeVisible();
  await expect(main.getByRole('group').filter({ hasText: 'Dewi Lestari' })).toBeVisible();

  await kinds.getByRole('radio', { name: 'Pekerjaan' }).click();
  await expect(main.getByRole('region', { name: 'Omzet pekerjaan' })).toBeVisible();
  await expect(main.getByText('Bagian perusahaan').first()).toBeVisible();
});

test('the month starts from the service\'s date, not the device\'s', { tag: '@desktop' }, async ({ page }) => {
  // The device stands in July; the service in March.
  await page.clock.setSystemTime(new Date('2026-07-20T03:00:00.000Z'));
  await openSignedIn(page, 'owner@wirasta.test');
  const month = page.getByRole('combobox', { name: 'Rentang' });
  for (const arrive of [
    // Straight in, nothing cached: the service's current month.
    () => page.goto('/laporan'),
    // From another screen whose answers carry the service's date.
    async () => {
      const list = page.waitForResponse((response) => new URL(response.url()).pathname === '/api/transactions' && response.ok());
      await page.goto('/transaksi');
      await list;
      await page.getByRole('navigation').getByRole('link', { name: 'Laporan' }).click();
    },
  ]) {
    await arrive();
    await expect(month).toHaveValue('2026-03');
    await expect(month.locator('option').first()).toHaveText('Maret 2026');
    await expect(page.getByRole('main').getByRole('cell', { name: 'Rina Marlina' })).toBeVisible();
  }
});

test('the report reader reads but has no download', { tag: '@desktop' }, async ({ page }) => {
  await openReports(page, 'laporan@wirasta.test');
  await expect(page.getByRole('main').getByRole('cell', { name: 'Rina Marlina' })).toBeVisible();
  await expect(page.getByRole('button', { name: 'Unduh PDF' })).toHaveCount(0);
});

test('phone: "Operasional" first, kind chips and short month labels', { tag: '@phone' }, async ({ page }) => {
  await openReports(page, 'owner@wirasta.test');
  const kinds = page.getByRole('group', { name: 'Jenis laporan' });
  await expect(kinds.getByRole('button')).toHaveText(['Operasional', 'Absensi', 'Pekerjaan', 'Kasbon', 'Gaji', 'Transaksi']);
  await expect(kinds.getByRole('button', { name: 'Operasional' })).toHaveAttribute('aria-pressed', 'true');

  await kinds.getByRole('button', { name: 'Transaksi' }).click();
  const month = page.getByRole('combobox', { name: 'Rentang' });
  await expect(month.locator('option').first()).toHaveText('1 – 31 Mar 2026');
  await expect(month.locator('option').nth(1)).toHaveText('1 – 28 Feb 2026');
  await expect(page.getByRole('heading', { name: 'Jenis pembayaran' })).toBeVisible();
  await expect(page.getByRole('button', { name: 'Unduh PDF' })).toBeVisible();
});
