// Reviewing attendance: the supervisor's desk on the desktop, the record
// screen for reviewers and employees, and the review list on the phone. The
// demo's review work is written over its history, so each test takes its own
// demo day: Dewi corrects Agus's latest late day, the owner marks Dewi's late
// day of last week; the others only read.
import type { Page } from '@playwright/test';
import { expect, test } from './fixtures';
import { openSignedIn } from './sign-in';

const serviceOrigin = 'http://127.0.0.1:18787';

/** The id of the newest record of `name` that waits for review and is late. */
async function lateDayWaiting(page: Page, name: string, before?: string): Promise<string> {
  const token = await page.evaluate(() => (JSON.parse(localStorage.getItem('wirasta.auth') ?? '{}') as { state?: { token?: string } }).state?.token ?? '');
  const answer = await page.request.get(`${serviceOrigin}/api/attendance/records?needsReview=1&status=late&limit=200`, {
    headers: { Authorization: `Bearer ${token}` },
  });
  expect(answer.ok()).toBe(true);
  const { records } = (await answer.json()) as { records: { id: string; employeeDisplayName: string; localDate: string }[] };
  const found = records.find((r) => r.employeeDisplayName === name && (!before || r.localDate <= before));
  expect(found, `a late day of ${name} waiting for review`).toBeTruthy();
  return found!.id;
}

test('desktop: Dewi works through "Perlu dicek" on her desk and corrects Agus', { tag: '@desktop' }, async ({ page }) => {
  await openSignedIn(page, 'supervisor@wirasta.test', '/attendance');
  await expect(page.getByRole('radio', { name: 'Tim' })).toHaveAttribute('aria-checked', 'true');
  const chips = page.getByRole('group', { name: 'Saring tim' });
  await expect(chips.getByRole('button', { name: /Perlu dicek/ })).toHaveAttribute('aria-pressed', 'true');
  await expect(page.getByText('Pilih absen untuk melihat bukti')).toBeVisible();

  // The newest of Agus's days is the late one the demo left for review.
  const agus = page.getByRole('button', { name: /Agus Setiawan/ }).first();
  await agus.click();
  await expect(agus).toHaveAttribute('aria-pressed', 'true');
  const panel = page.getByRole('region', { name: 'Bukti absensi' });
  await expect(panel.getByRole('heading', { name: 'Agus Setiawan' })).toBeVisible();
  await expect(panel.getByRole('img', { name: 'Selfie masuk' })).toBeVisible();
  await expect(panel.getByRole('img', { name: 'Selfie pulang' })).toBeVisible();
  // Dewi may correct but not mark GPS valid.
  await expect(panel.getByText('Tandai GPS valid')).toHaveCount(0);

  await panel.getByLabel('Status').selectOption({ label: 'Hadir' });
  await expect(panel.getByLabel('Skor')).toHaveValue('100');
  await panel.getByLabel('Alasan').fill('Macet karena banjir, sudah lapor');
  await panel.getByRole('button', { name: 'Simpan koreksi' }).click();
  await expect(page.getByText('Koreksi tersimpan.')).toBeVisible();
  const history = panel.getByRole('region', { name: 'Riwayat koreksi' });
  await expect(history.getByText('Status Telat → Hadir')).toBeVisible();
  await expect(history.getByText(/Dewi Lestari · .* · Macet karena banjir, sudah lapor/)).toBeVisible();
  // The form is filled again from the saved record.
  await expect(panel.getByLabel('Alasan')).toHaveValue('');
});

test('desktop: Dewi’s own late day offers her neither the form nor the sign-off', { tag: '@desktop' }, async ({ page }) => {
  await openSignedIn(page, 'supervisor@wirasta.test');
  const id = await lateDayWaiting(page, 'Dewi Lestari');
  await page.goto(`/attendance/${id}`);
  await expect(page.getByRole('img', { name: 'Selfie masuk' })).toBeVisible();
  await expect(page.getByText('Status', { exact: true })).toBeVisible();
  await expect(page.getByRole('button', { name: 'Tandai sudah dicek' })).toHaveCount(0);
  await expect(page.getByRole('button', { name: 'Simpan koreksi' })).toHaveCount(0);
  await expect(page.getByText('Riwayat koreksi')).toBeVisible();
});

test('desktop: the owner marks a late day as checked and may mark GPS valid', { tag: '@desktop' }, async ({ page }) => {
  await openSignedIn(page, 'owner@wirasta.test');
  // Dewi's late day of last week (demo review work): a week back from the service's Monday.
  const id = await lateDayWaiting(page, 'Dewi Lestari', '2026-03-09');
  await page.goto(`/attendance/${id}?from=review`);
  await expect(page.getByText('Perlu dicek', { exact: true })).toBeVisible();
  await expect(page.getByText('Tandai GPS valid')).toBeVisible();
  await page.getByRole('button', { name: 'Tandai sudah dicek' }).click();
  await expect(page.getByText('Absen ditandai sudah dicek.')).toBeVisible();
  // Signed off: the button goes and the flag shows.
  await expect(page.getByRole('button', { name: 'Tandai sudah dicek' })).toHaveCount(0);
  await expect(page.getByText(/Sudah dicek/)).toBeVisible();
  await expect(page.getByRole('link', { name: /Kembali|Tinjauan absensi/ }).first()).toHaveAttribute('href', /\/attendance\/review$/);
});

test('desktop: Budi opens a day of his history with its selfie and no form', { tag: '@desktop' }, async ({ page }) => {
  await openSignedIn(page, 'karyawan@wirasta.test', '/attendance');
  await page.getByRole('region', { name: 'Sebelumnya' }).getByRole('link').first().click();
  await expect(page).toHaveURL(/\/attendance\/[0-9a-f]+$/);
  await expect(page.getByRole('img', { name: 'Selfie masuk' })).toBeVisible();
  await expect(page.getByText('Cabang', { exact: true })).toBeVisible();
  await expect(page.getByRole('button', { name: 'Simpan koreksi' })).toHaveCount(0);
  await page.getByRole('img', { name: 'Selfie masuk' }).click();
  await expect(page.getByRole('dialog', { name: 'Selfie masuk' })).toBeVisible();
});

test('phone: the review list opens a record whose back control returns to it', { tag: '@phone' }, async ({ page }) => {
  await openSignedIn(page, 'supervisor@wirasta.test', '/attendance/review');
  await expect(page.getByRole('link', { name: /Wahyu Hidayat/ }).first()).toBeVisible();
  await expect(page.getByText('Dikirim saat offline').first()).toBeVisible();
  await page.getByRole('link', { name: /Wahyu Hidayat/ }).first().click();
  await expect(page).toHaveURL(/\/attendance\/[0-9a-f]+\?from=review$/);
  await expect(page.getByRole('img', { name: 'Selfie masuk' })).toBeVisible();
  await page.getByRole('link', { name: 'Kembali' }).click();
  await expect(page).toHaveURL(/\/attendance\/review$/);
});
