// The audit trail on the desktop: an owner with a business of their own (so
// parallel workers never see each other's entries) renames it and creates a
// role, then reads both changes back on /audit.
import type { Page } from '@playwright/test';
import { expect, test } from './fixtures';
import { openSignedIn, registerOwner, serviceOrigin, serviceToken } from './sign-in';


async function changeTheBusiness(page: Page, email: string, password: string, newName: string) {
  const headers = { Authorization: `Bearer ${await serviceToken(page, email, password)}` };
  expect((await page.request.patch(`${serviceOrigin}/api/organizations/current`, { headers, data: { name: newName } })).ok()).toBe(true);
  expect((await page.request.post(`${serviceOrigin}/api/roles`, { headers, data: { name: 'Peran Audit' } })).ok()).toBe(true);
}

test('the owner reads the changes of the business on /audit', { tag: '@desktop' }, async ({ page }) => {
  const owner = await registerOwner(page, 'audit');
  const newName = `Usaha Audit ${Date.now().toString(36)}`;
  await changeTheBusiness(page, owner.email, owner.password, newName);

  await openSignedIn(page, owner.email, '/', owner.password);
  await expect(page.getByRole('navigation', { name: 'Navigasi utama' })).toBeVisible();
  // Entering asks for one page in the service's default range, nothing more.
  const firstRead = page.waitForRequest((request) => request.url().endsWith('/api/audit-logs?limit=50'));
  await page.goto('/audit');
  await firstRead;
  const list = page.getByRole('list', { name: 'Jejak audit' });
  const renamed = list.getByRole('button', { name: /^Ubah usaha/ });
  await expect(renamed).toContainText('Pemilik Uji');
  await expect(list.getByRole('button', { name: /^Buat peran/ })).toBeVisible();

  await renamed.click();
  const dialog = page.getByRole('dialog', { name: 'Ubah usaha' });
  await expect(dialog.getByRole('heading', { name: 'Sebelum' })).toBeVisible();
  await expect(dialog.getByRole('heading', { name: 'Sesudah' })).toBeVisible();
  await expect(dialog).toContainText(newName);
  await expect(dialog).toContainText('Tidak ada snapshot.'); // no metadata
  await dialog.getByRole('button', { name: 'Tutup detail' }).click();
  await expect(dialog).toBeHidden();

  // One action only.
  await page.getByLabel('Aksi').selectOption('role.create');
  await expect(list.getByRole('button', { name: /^Ubah usaha/ })).toBeHidden();
  await expect(list.getByRole('button', { name: /^Buat peran/ })).toBeVisible();

  // A custom range needs both dates; one alone leaves the list as it is.
  await page.getByLabel('Rentang').selectOption('custom');
  await page.getByLabel('Dari').fill('2020-01-01');
  await page.getByRole('button', { name: 'Terapkan' }).click();
  await expect(page.getByText('Isi tanggal dari dan sampai, atau kosongkan keduanya.')).toBeVisible();
  await expect(list.getByRole('button', { name: /^Buat peran/ })).toBeVisible();
});
