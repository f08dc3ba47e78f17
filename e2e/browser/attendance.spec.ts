// Clocking in and out on the phone build (the stand-in native host answers
// the position, Chromium's fake camera gives the selfie), and the desktop
// build, where the day and history show but the button stays off. Each phone
// test uses a demo employee no other test clocks.
import type { Page } from '@playwright/test';
import { serviceNow } from '../service-clock';
import { expect, test } from './fixtures';
import { installPhoneHost, phoneHostCalls, phoneHostNotifications, type PhoneHostState } from './phone-host';
import { openSignedIn } from './sign-in';

const makassarPin = { latitude: -5.1339, longitude: 119.4881, accuracy: 8 };

async function openAttendance(page: Page, email: string, host?: Partial<PhoneHostState>) {
  if (host) await installPhoneHost(page, host);
  // The page's clock follows the service's, so the device time sent along is not off.
  await page.clock.setSystemTime(new Date(serviceNow));
  await openSignedIn(page, email, '/attendance');
  return page.getByRole('region', { name: 'Absen' });
}

test('phone: Budi clocks in with a selfie, then clocks out', { tag: '@phone' }, async ({ page }) => {
  const card = await openAttendance(page, 'karyawan@wirasta.test', { position: makassarPin, grantNotificationsOnRequest: true });
  await expect(card.getByText('Belum', { exact: true })).toBeVisible();

  await card.getByRole('button', { name: 'Absen masuk' }).click();
  // Makassar asks for a selfie: the camera opens with the verdict's status.
  const sheet = page.getByRole('dialog', { name: 'Absen masuk' });
  await expect(sheet.getByText('Hadir')).toBeVisible();
  await sheet.getByRole('button', { name: 'Ambil foto' }).click();
  await sheet.getByRole('button', { name: 'Kirim' }).click();

  const saved = page.getByRole('dialog', { name: 'Absen masuk tersimpan' });
  await expect(saved.getByText('Hadir')).toBeVisible();
  await expect(saved.getByText('Rp15.000')).toBeVisible();
  await saved.getByRole('button', { name: 'Selesai' }).click();

  await expect(card.getByText('Hadir', { exact: true })).toBeVisible();
  await expect(card.getByRole('button', { name: 'Absen pulang' })).toBeEnabled();
  await card.getByRole('button', { name: 'Absen pulang' }).click();
  const outSheet = page.getByRole('dialog', { name: 'Absen pulang' });
  await outSheet.getByRole('button', { name: 'Ambil foto' }).click();
  await outSheet.getByRole('button', { name: 'Kirim' }).click();

  const savedOut = page.getByRole('dialog', { name: 'Absen pulang tersimpan' });
  await expect(savedOut.getByText('Pulang', { exact: true })).toBeVisible();
  await savedOut.getByRole('button', { name: 'Selesai' }).click();
  // The clock-out reminder set after the clock-in is cancelled with the closed day.
  await expect.poll(async () => (await phoneHostNotifications(page)).map(({ cmd }) => cmd).join(' ')).toMatch(
    /plugin:notification\|notify.*plugin:notification\|cancel$/,
  );
  // The day is closed: the button offers nothing more.
  await expect(card.getByRole('button', { name: 'Absen masuk' })).toBeDisabled();
  await expect(page.getByRole('region', { name: 'Minggu ini' }).getByRole('link').first()).toContainText('16 Mar');
});

test('phone: Dewi clocks in at Jakarta without the camera and is reminded to clock out', { tag: '@phone' }, async ({ page }) => {
  const card = await openAttendance(page, 'supervisor@wirasta.test', {
    position: { latitude: -6.2146, longitude: 106.9003, accuracy: 8 },
    grantNotificationsOnRequest: true,
  });
  // Nothing is open yet: no reminder, and nobody asked for permission.
  expect(await phoneHostCalls(page)).not.toContain('plugin:notification|request_permission');
  await card.getByRole('button', { name: 'Absen masuk' }).click();
  const saved = page.getByRole('dialog', { name: 'Absen masuk tersimpan' });
  await expect(saved.getByText('Hadir')).toBeVisible();
  await saved.getByRole('button', { name: 'Selesai' }).click();
  await expect(card.getByRole('button', { name: 'Absen pulang' })).toBeEnabled();

  // The clock-in asks for permission; granted, the reminder is set for the work end, 17:00 in Jakarta.
  await expect.poll(() => phoneHostNotifications(page)).toContainEqual({
    cmd: 'plugin:notification|notify',
    args: {
      options: {
        id: 4201,
        title: 'Jangan lupa absen pulang',
        body: 'Jam kerja di Bengkel Maju Jaya Jakarta selesai 17:00.',
        schedule: { at: { date: '2026-03-16T10:00:00.000Z', repeating: false, allowWhileIdle: true } },
      },
    },
  });
  expect(await phoneHostCalls(page)).toContain('plugin:notification|request_permission');
});

test('phone: a far position is refused', { tag: '@phone' }, async ({ page }) => {
  // Rina works at Jakarta; the reading is in Makassar. Nothing is recorded.
  const card = await openAttendance(page, 'kasir@wirasta.test', { position: makassarPin });
  await card.getByRole('button', { name: 'Absen masuk' }).click();
  await expect(card.getByRole('alert')).toHaveText('Di luar area cabang');
  await expect(page.getByRole('dialog')).toHaveCount(0);
  await expect(card.getByRole('button', { name: 'Absen masuk' })).toBeEnabled();
});

test('phone: a refused location permission shows the location panel', { tag: '@phone' }, async ({ page }) => {
  const card = await openAttendance(page, 'kasir@wirasta.test', { permission: 'denied', grantOnRequest: false });
  await card.getByRole('button', { name: 'Absen masuk' }).click();
  const panel = page.getByRole('region', { name: 'Aktifkan lokasi' });
  await expect(panel.getByText('Izinkan akses lokasi agar kamu bisa absen di cabang.')).toBeVisible();
  await expect(panel.getByRole('button', { name: 'Coba lagi' })).toBeEnabled();
  expect(await phoneHostCalls(page)).not.toContain('plugin:geolocation|get_current_position');
});

test('desktop: Budi sees his day and history, and that clocking is for the phone', { tag: '@desktop' }, async ({ page }) => {
  const card = await openAttendance(page, 'karyawan@wirasta.test');
  await expect(card.getByText('Absen GPS hanya di HP.')).toBeVisible();
  await expect(card.getByRole('button', { name: /^Absen (masuk|pulang)$/ })).toBeDisabled();
  await expect(card.getByText(/Bengkel Maju Jaya Makassar/)).toBeVisible();
  await expect(page.getByRole('region', { name: 'Sebelumnya' }).getByRole('link').first()).toBeVisible();
});
