// Payroll: an employee saves last month's payslip (its name, figures and
// words read back from the PDF, and a hostile period key kept out of the file
// name); the owner adjusts a day and the monthly bonus of Budi's line and
// marks the month paid. The service starts fresh for every run with its clock
// in March 2026, so "last month" is February 2026; only the owner's test
// changes it, and the employee's checks hold whether it is paid or not.
import { execFileSync } from 'node:child_process';
import type { Page } from '@playwright/test';
import { spellRupiah } from '../../core/money';
import { serviceNow } from '../service-clock';
import { expect, test } from './fixtures';
import { openSignedIn } from './sign-in';

async function openAs(page: Page, email: string, path = '/payroll') {
  await page.clock.setSystemTime(new Date(serviceNow));
  await openSignedIn(page, email, path);
}

/** Saves the slip of the line on screen; answers the file name and the PDF's text. */
async function saveSlip(page: Page): Promise<{ name: string; text: string }> {
  const download = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Simpan slip' }).click();
  const file = await download;
  await expect(page.getByText('Slip diunduh.')).toBeVisible();
  const path = await file.path();
  execFileSync('qpdf', ['--check', path]);
  return { name: file.suggestedFilename(), text: execFileSync('pdftotext', [path, '-']).toString() };
}

async function openLastMonthAsBudi(page: Page) {
  await openAs(page, 'karyawan@wirasta.test');
  // The self view: this month's slip card, February under "Bulan lalu" (this year: the month name alone).
  await expect(page.getByText('Gaji bersih', { exact: true })).toBeVisible();
  await page.getByRole('link', { name: /^Februari/ }).click();
  await expect(page.getByText('Gaji bersih · Februari 2026')).toBeVisible();
}

test('an employee saves last month’s payslip with the net in figures and words', async ({ page }) => {
  await openLastMonthAsBudi(page);
  const net = Number(((await page.getByText('Gaji bersih · Februari 2026').locator('xpath=..').locator('span').nth(1).textContent()) ?? '').replace(/\D/g, ''));
  expect(net).toBeGreaterThan(0);
  const slip = await saveSlip(page);
  expect(slip.name).toBe('slip-gaji-2026-02-Budi-Santoso.pdf');
  const flat = slip.text.replace(/\s+/g, ' ');
  for (const expected of ['Budi Santoso', 'SLIP GAJI', 'Periode Februari 2026', `Rp${net.toLocaleString('id-ID')}`, spellRupiah(net)]) {
    expect(flat).toContain(expected);
  }
});

test('a period key naming a folder is kept out of the slip’s file name', async ({ page }) => {
  await page.route(/\/api\/payroll\/periods\/[^/?]+\?include=items$/, async (route) => {
    const response = await route.fetch();
    const body = await response.json();
    body.period.period = '../2026-01';
    await route.fulfill({ response, json: body });
  });
  await openLastMonthAsBudi(page);
  expect((await saveSlip(page)).name).toBe('slip-gaji-..2026-01-Budi-Santoso.pdf');
});

test('the owner adjusts Budi’s February, sets his bonus and marks the month paid', async ({ page }, info) => {
  test.skip(info.project.name !== 'desktop', 'one run changes February; the desktop frame does it');
  await openAs(page, 'owner@wirasta.test');
  await page.getByRole('link', { name: 'Februari 2026' }).click();
  await expect(page.getByText('Total gaji bersih')).toBeVisible();
  await page.getByRole('link', { name: 'Budi Santoso', exact: true }).click();
  await expect(page.getByText('Gaji bersih · Februari 2026')).toBeVisible();

  // A worked day set by hand.
  const dayPay = page.locator('section', { has: page.getByRole('heading', { name: 'Gaji per hari' }) });
  await dayPay.getByRole('button', { name: /Hadir/ }).first().click();
  const sheet = page.getByRole('dialog');
  await sheet.getByRole('radio', { name: 'Disesuaikan' }).click();
  await sheet.getByLabel('Jumlah hari ini').fill('175000');
  await sheet.getByLabel('Catatan').fill('Lembur malam');
  await sheet.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.getByText('Gaji hari itu disimpan.')).toBeVisible();
  await expect(dayPay.getByText('Lembur malam')).toBeVisible();
  await expect(page.getByText('ada penyesuaian')).toBeVisible();

  // This month's bonus by hand.
  await page.getByRole('button', { name: 'Atur bonus bulan ini' }).click();
  await page.getByRole('dialog').getByLabel('Bonus bulan ini').fill('100000');
  await page.getByRole('dialog').getByRole('button', { name: 'Simpan bonus' }).click();
  await expect(page.getByText('Bonus disimpan.')).toBeVisible();
  await expect(page.getByText('Diatur manual')).toBeVisible();

  // Paid: frozen, and the editing is gone.
  await page.getByRole('banner').getByRole('link', { name: 'Kembali' }).click();
  await page.getByRole('button', { name: 'Tandai dibayar' }).click();
  await page.getByRole('dialog').getByRole('button', { name: 'Tandai dibayar' }).click();
  await expect(page.getByText('Gaji ditandai dibayar.')).toBeVisible();
  await expect(page.getByText('Gaji bulan ini sudah dibayar. Tidak bisa diubah.')).toBeVisible();
  await expect(page.getByRole('button', { name: 'Tandai dibayar' })).toHaveCount(0);
  await page.getByRole('link', { name: 'Budi Santoso', exact: true }).click();
  await expect(page.getByRole('button', { name: 'Atur bonus bulan ini' })).toHaveCount(0);
  await expect(page.getByText('Lembur malam')).toBeVisible();
});

test('the owner’s period list: this month opens, earlier months below', async ({ page }) => {
  await openAs(page, 'owner@wirasta.test');
  await expect(page.getByText('Maret 2026')).toBeVisible();
  await expect(page.getByRole('heading', { name: 'Bulan lalu' })).toBeVisible();
  await expect(page.getByRole('link', { name: /Januari 2026/ })).toContainText('Dibayar');
  await page.getByRole('link', { name: 'Buka' }).click();
  await expect(page.getByText('Total gaji bersih')).toBeVisible();
});
