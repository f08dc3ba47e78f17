// Payroll: an employee saves last month's payslip (its name, figures and
// words read back from the PDF, and a hostile period key kept out of the file
// name); the owner adjusts a day and the monthly bonus of Budi's line, marks
// the month paid and finds the deduction booked in the advance's ledger; the
// finance desk, without the lock right, is offered no payment of an unlocked
// month; on the phone the owner adjusts this month for an employee of the
// test's own. The service starts fresh for every run with its clock in March
// 2026, so "last month" is February 2026; only the owner's desktop test
// changes it, and the other checks hold whether it is paid or not.
import { execFileSync } from 'node:child_process';
import type { Page } from '@playwright/test';
import { spellRupiah } from '../../core/money';
import { serviceNow } from '../service-clock';
import { expect, test } from './fixtures';
import { openSignedIn, serviceOrigin, serviceToken } from './sign-in';

const stamp = () => `${Date.now().toString(36)}${Math.random().toString(36).slice(2, 5)}`;

/** A call to the service as `email`; answers the parsed body (null for 204). */
async function callAs(page: Page, email: string, method: string, path: string, data?: unknown) {
  const token = await serviceToken(page, email);
  const answer = await page.request.fetch(`${serviceOrigin}${path}`, { method, headers: { Authorization: `Bearer ${token}` }, ...(data === undefined ? {} : { data }) });
  expect(answer.ok(), `${method} ${path}: ${await answer.text()}`).toBe(true);
  return answer.status() === 204 ? null : await answer.json();
}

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

test('the owner adjusts Budi’s February, sets his bonus and marks the month paid', { tag: '@desktop' }, async ({ page }) => {
  // One run changes February; the desktop frame does it.
  // Three screens and two sheets, each checked for accessibility in both themes, then the advance's page.
  test.slow();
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

  // His advance's deduction is booked: marked on the line, and atop the advance's ledger.
  const kasbon = page.locator('section', { has: page.getByRole('heading', { name: 'Potongan kasbon' }) });
  const item = kasbon.getByRole('listitem').first();
  await expect(item.getByText('Sudah di buku')).toBeVisible();
  const deducted = (await item.locator('.text-danger').textContent()) ?? '';
  expect(deducted).toMatch(/^−Rp[\d.]+$/);
  await item.getByRole('link', { name: 'Kasbon' }).click();
  const ledger = page.getByRole('main').getByRole('region', { name: 'Buku kasbon' }).getByRole('listitem');
  await expect(ledger.nth(0)).toContainText('Potong gaji');
  await expect(ledger.nth(0)).toContainText(deducted);
});

test('the finance desk, without the lock right, is offered no payment of a month not yet locked', async ({ page }) => {
  // Whatever the owner's test beside it has done to February, its answer reads calculated here.
  await page.route(/\/api\/payroll\/periods\/[^/?]+\?include=items$/, async (route) => {
    const response = await route.fetch();
    const body = await response.json();
    body.period.status = 'calculated';
    await route.fulfill({ response, json: body });
  });
  await openAs(page, 'keuangan@wirasta.test');
  await page.getByRole('link', { name: /Februari 2026/ }).click();
  await expect(page.getByText('Total gaji bersih')).toBeVisible();
  // A manager's table (or the phone's list rows), each line opening.
  await expect(page.getByRole('link', { name: /^Budi Santoso/ })).toBeVisible();
  await expect(page.getByText('Berjalan', { exact: true })).toBeVisible();
  await expect(page.getByRole('button', { name: 'Tandai dibayar' })).toHaveCount(0);
});

test('on the phone the owner adjusts a day and the bonus of this month for an employee of his own', { tag: '@phone' }, async ({ page }) => {
  // The phone layout: list rows and bottom sheets.
  const tag = stamp();
  const name = `Gaji Uji ${tag}`;
  const { branches } = await callAs(page, 'owner@wirasta.test', 'GET', '/api/jobs/assignees');
  await callAs(page, 'owner@wirasta.test', 'POST', '/api/employees', {
    displayName: name,
    branchId: branches[0].id,
    hiredOn: '2026-03-01',
    compensation: { type: 'fixed', baseSalary: 100000, companySharePercent: 0, jobRates: [] },
  });

  await openAs(page, 'owner@wirasta.test');
  await page.getByRole('link', { name: 'Buka' }).click();
  await expect(page.getByText('Total gaji bersih')).toBeVisible();
  await page.getByRole('link', { name: new RegExp(name) }).click();
  await expect(page.getByText('Gaji bersih · Maret 2026')).toBeVisible();

  // The first of the month, with no attendance, paid by hand.
  const dayPay = page.locator('section', { has: page.getByRole('heading', { name: 'Gaji per hari' }) });
  await dayPay.getByRole('button', { name: /Tidak absen/ }).first().click();
  const sheet = page.getByRole('dialog');
  await sheet.getByRole('radio', { name: 'Disesuaikan' }).click();
  await sheet.getByLabel('Jumlah hari ini').fill('120000');
  await sheet.getByLabel('Catatan').fill('Jaga toko');
  await sheet.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.getByText('Gaji hari itu disimpan.')).toBeVisible();
  await expect(dayPay.getByText('Jaga toko')).toBeVisible();
  await expect(page.getByText('ada penyesuaian')).toBeVisible();

  await page.getByRole('button', { name: 'Atur bonus bulan ini' }).click();
  await page.getByRole('dialog').getByLabel('Bonus bulan ini').fill('50000');
  await page.getByRole('dialog').getByRole('button', { name: 'Simpan bonus' }).click();
  await expect(page.getByText('Bonus disimpan.')).toBeVisible();
  await expect(page.getByText('Diatur manual')).toBeVisible();
  const net = page.getByText('Gaji bersih · Maret 2026').locator('xpath=..');
  await expect(net).toContainText('Rp170.000');
});

test('the owner’s period list: this month opens, earlier months below', async ({ page }) => {
  await openAs(page, 'owner@wirasta.test');
  await expect(page.getByText('Maret 2026')).toBeVisible();
  await expect(page.getByRole('heading', { name: 'Bulan lalu' })).toBeVisible();
  await expect(page.getByRole('link', { name: /Januari 2026/ })).toContainText('Dibayar');
  await page.getByRole('link', { name: 'Buka' }).click();
  await expect(page.getByText('Total gaji bersih')).toBeVisible();
});
