// The home screen of each demo persona: the owner's desk in the sidebar and
// its blocks in the rail, the supervisor's desk, the cashier's takings (which
// grow with a payment this test records), the employee's history and
// payslip, and each persona's phone layout. Figures the demo or tests beside
// this one may move are read, never assumed.
import type { Page } from '@playwright/test';
import { serviceNow } from '../service-clock';
import { expect, test } from './fixtures';
import { openSignedIn, serviceOrigin, serviceToken } from './sign-in';

async function openHome(page: Page, who: string) {
  // The page's clock follows the service's, so the home date is the service's day.
  await page.clock.setSystemTime(new Date(serviceNow));
  await openSignedIn(page, `${who}@wirasta.test`);
}

test('owner in the sidebar: tiles, what waits, the week, the month and who is missing all lead where they say', { tag: '@desktop' }, async ({ page }) => {
  await openHome(page, 'owner');
  const main = page.getByRole('main');
  await expect(main.getByRole('link', { name: /^Hadir: \d+ \/ \d+$/ })).toHaveAttribute('href', '/employees?status=present');
  await expect(main.getByRole('link', { name: /^Telat: \d+$/ })).toHaveAttribute('href', '/employees?status=late');
  const notYetTile = main.getByRole('link', { name: /^Belum: \d+$/ });
  await expect(notYetTile).toHaveAttribute('href', '/employees?status=not_yet');

  // Every need-action row leads to its list.
  const needAction = main.getByRole('region', { name: 'Perlu tindakan' });
  await expect(needAction.getByRole('link').first()).toBeVisible();
  for (const [text, path] of [
    ['Kasbon menunggu', '/kasbon'],
    ['Pekerjaan belum diterima', '/jobs'],
    ['Absen perlu dicek', '/attendance/review'],
  ] as const) {
    const row = needAction.getByRole('link', { name: new RegExp(`^\\d+ ${text}$`) });
    if (await row.count()) await expect(row).toHaveAttribute('href', path);
  }

  await expect(main.getByRole('region', { name: 'Pendapatan 7 hari' }).getByTestId('bar')).toHaveCount(7);

  // The "Belum" tile and the list agree, and a row opens the employee.
  const notYet = main.getByRole('region', { name: 'Belum', exact: true });
  const missing = Number(((await notYetTile.getAttribute('aria-label')) ?? '').replace(/\D/g, ''));
  if (missing === 0) {
    await expect(notYet.getByText('Semua sudah absen.')).toBeVisible();
  } else {
    await expect(notYet.getByRole('link')).toHaveCount(missing);
    await notYet.getByRole('link').first().click();
    await expect(page).toHaveURL(/\/employees\/[^/]+$/);
    await page.goBack();
  }

  const openPay = main.getByRole('link', { name: 'Lihat gaji' });
  if (await openPay.count()) {
    await openPay.click();
    await expect(page).toHaveURL(/\/payroll\/[^/]+$/);
  }
});

test('owner in the rail: the business name above the board, the rows and the month', { tag: '@desktop' }, async ({ page }) => {
  await page.setViewportSize({ width: 1100, height: 800 });
  await openHome(page, 'owner');
  const main = page.getByRole('main');
  await expect(main.getByRole('heading', { level: 1, name: 'Bengkel Maju Jaya' })).toBeVisible();
  await expect(main.getByText('Senin, 16 Maret')).toBeVisible();
  const board = main.getByRole('region', { name: 'Absen hari ini' });
  await expect(board.getByRole('link', { name: /^Hadir: \d+$/ })).toHaveAttribute('href', '/employees?status=present');
  await expect(board.getByRole('link', { name: 'Lihat tim' })).toHaveAttribute('href', '/employees');
  await expect(main.getByRole('region', { name: 'Perlu tindakan' })).toBeVisible();
  await expect(main.getByRole('region', { name: 'Maret' }).getByText(/^\d+ pekerjaan$/)).toBeVisible();
  // The rail shows the avatar itself; the header does not repeat it.
  await expect(main.getByRole('link', { name: 'Akun' })).toHaveCount(0);
});

test('supervisor on the desk: the branch clock and the team of the day', { tag: '@desktop' }, async ({ page }) => {
  await openHome(page, 'supervisor');
  const main = page.getByRole('main');
  await expect(main.getByText('Waktu cabang')).toBeVisible();
  await expect(main.getByText(/^\d{2}:\d{2}$/).first()).toBeVisible();
  const team = main.getByRole('region', { name: 'Tim hari ini' });
  await expect(team.getByRole('link', { name: 'Lihat semua' })).toBeVisible();
  await expect(team.getByRole('table').or(team.getByText('Belum ada absensi hari ini.'))).toBeVisible();
});

test('cashier: the day’s takings grow with a new payment, and "Catat transaksi" opens the form', { tag: '@desktop' }, async ({ page }) => {
  await openHome(page, 'kasir');
  const card = page.getByRole('main').getByRole('region', { name: 'Pendapatan hari ini' });
  const total = card.getByText(/^Rp[\d.]+$/).first();
  await expect(total).toBeVisible();
  const figure = async () => Number(((await total.textContent()) ?? '').replace(/\D/g, ''));
  const before = await figure();

  await card.getByRole('link', { name: 'Catat transaksi' }).click();
  await expect(page).toHaveURL(/\/transaksi\/new$/);

  const token = await serviceToken(page, 'kasir@wirasta.test');
  const answer = await page.request.post(`${serviceOrigin}/api/transactions`, {
    headers: { Authorization: `Bearer ${token}` },
    data: { paymentType: 'cash', amount: 12_345, note: `Beranda ${Date.now().toString(36)}` },
  });
  expect(answer.status()).toBe(201);

  await page.goto('/');
  await expect.poll(figure).toBeGreaterThanOrEqual(before + 12_345);
});

test('employee on the desk: seven days of history and the payslip saved as a PDF', { tag: '@desktop' }, async ({ page }) => {
  await openHome(page, 'karyawan');
  const main = page.getByRole('main');
  const history = main.getByRole('region', { name: 'Riwayat absen' });
  await expect(history.getByRole('row')).toHaveCount(8);
  await expect(history.getByRole('link', { name: 'Semua' })).toHaveAttribute('href', '/attendance');

  const download = page.waitForEvent('download');
  await main.getByRole('button', { name: 'Simpan slip' }).click();
  expect((await download).suggestedFilename()).toMatch(/^slip-gaji-.+\.pdf$/);
});

test.describe('phone', { tag: '@phone' }, () => {
  test('owner: the business, the board, what waits and the month', async ({ page }) => {
    await openHome(page, 'owner');
    const main = page.getByRole('main');
    await expect(main.getByRole('heading', { level: 1, name: 'Bengkel Maju Jaya' })).toBeVisible();
    await expect(main.getByRole('region', { name: 'Absen hari ini' })).toBeVisible();
    await expect(main.getByRole('region', { name: 'Perlu tindakan' })).toBeVisible();
    await expect(main.getByRole('region', { name: 'Maret' })).toBeVisible();
  });

  test('supervisor: the team of the day with the review row first', async ({ page }) => {
    await openHome(page, 'supervisor');
    const main = page.getByRole('main');
    await expect(main.getByRole('region', { name: 'Tim hari ini' }).getByRole('link', { name: /^Belum: \d+$/ })).toBeVisible();
    await expect(main.getByRole('region', { name: 'Perlu tindakan' }).getByRole('link').first()).toHaveAttribute('href', '/attendance/review');
  });

  test('cashier: quick links above the takings card', async ({ page }) => {
    await openHome(page, 'kasir');
    const main = page.getByRole('main');
    const links = main.getByRole('navigation', { name: 'Menu cepat' });
    await expect(links.getByRole('link').first()).toHaveAccessibleName('Kasbon');
    await expect(links.getByRole('link', { name: 'Riwayat absen' })).toHaveAttribute('href', '/attendance');
    await expect(main.getByRole('region', { name: 'Pendapatan hari ini' })).toBeVisible();
  });

  test('employee: quick links, the day’s jobs and the balances', async ({ page }) => {
    await openHome(page, 'karyawan');
    const main = page.getByRole('main');
    await expect(main.getByRole('navigation', { name: 'Menu cepat' })).toBeVisible();
    await expect(main.getByRole('region', { name: 'Pekerjaan hari ini' })).toBeVisible();
    await expect(main.getByRole('link', { name: /^Sisa kasbon Rp[\d.]+$/ })).toHaveAttribute('href', '/kasbon');
  });
});
