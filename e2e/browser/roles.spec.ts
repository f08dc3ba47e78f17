// Roles and their permissions: the owner's whole round of a custom role, the
// Owner role losing and regaining a menu, and a manager who may only look.
// Every test makes its own role, or its own business when it changes a
// built-in role, so workers sharing the one service database do not meet.
import type { Page, TestInfo } from '@playwright/test';
import { expect, test } from './fixtures';
import { openSignedIn, registerOwner } from './sign-in';

const mainNavigation = (page: Page) => page.getByRole('navigation', { name: 'Navigasi utama' });
const modulesGroup = (page: Page) => page.getByRole('group', { name: 'Menu yang tampil' });
const moduleChip = (page: Page, label: string) => modulesGroup(page).getByRole('button', { name: label, exact: true });

/** A permission's control: a chip in the sidebar frame, a switch row elsewhere. */
function permission(page: Page, group: string, action: string, isMobile: boolean) {
  const line = page.getByRole('group', { name: group, exact: true });
  return isMobile ? line.getByRole('switch', { name: action, exact: true }) : line.getByRole('button', { name: action, exact: true });
}

async function expectOn(control: ReturnType<typeof permission>, on: boolean, isMobile: boolean) {
  if (isMobile) await expect(control).toHaveAttribute('aria-checked', String(on));
  else await expect(control).toHaveAttribute('aria-pressed', String(on));
}

async function signedIn(page: Page, email: string, password?: string) {
  await openSignedIn(page, email, '/', password);
  await expect(mainNavigation(page)).toBeVisible();
}

function uniqueName(testInfo: TestInfo, prefix: string): string {
  return `${prefix} ${testInfo.project.name} ${Date.now().toString(36)}`;
}

async function openRole(page: Page, name: string) {
  await page.goto('/roles');
  await page.getByRole('main').getByRole('link', { name: new RegExp(`^${name}`) }).first().click();
  await expect(page).toHaveURL(/\/roles\/[^/]+$/);
}

test('the owner creates, edits, resets and deletes a role', async ({ page, isMobile }, testInfo) => {
  const name = uniqueName(testInfo, 'Uji');
  const renamed = `${name} baru`;
  await signedIn(page, 'owner@wirasta.test');
  await page.goto('/roles');

  await page.getByRole('button', { name: 'Buat peran' }).click();
  const dialog = page.getByRole('dialog', { name: 'Buat peran' });
  const submit = dialog.getByRole('button', { name: 'Buat peran' });
  await dialog.getByLabel('Nama peran').fill(' U ');
  await expect(submit).toBeDisabled();
  await dialog.getByLabel('Nama peran').fill(name);
  await dialog.getByLabel('Nama peran').press('Enter');
  await expect(page.getByText('Peran dibuat.')).toBeVisible();
  await expect(dialog).toBeHidden();

  const row = page.getByRole('main').getByRole('link', { name: new RegExp(`^${name}`) });
  await expect(row).toContainText('0 anggota');
  await expect(row).toContainText('Kustom');
  await row.click();

  // A new role starts from the staff template.
  const save = page.getByRole('button', { name: 'Simpan' });
  await expect(moduleChip(page, 'Pekerjaan')).toHaveAttribute('aria-pressed', 'true');
  await expect(moduleChip(page, 'Audit')).toHaveAttribute('aria-pressed', 'false');
  await expect(save).toBeDisabled();

  // On and off again is no change.
  const branchView = permission(page, 'Cabang', 'Lihat', isMobile);
  await branchView.click();
  await expectOn(branchView, true, isMobile);
  await expect(save).toBeEnabled();
  await branchView.click();
  await expect(save).toBeDisabled();

  await page.getByLabel('Nama peran').fill(renamed);
  await moduleChip(page, 'Audit').click();
  await branchView.click();
  await save.click();
  await expect(page.getByText('Peran disimpan.')).toBeVisible();
  await expect(save).toBeDisabled();

  await page.reload();
  await expect(moduleChip(page, 'Audit')).toHaveAttribute('aria-pressed', 'true');
  await expectOn(permission(page, 'Cabang', 'Lihat', isMobile), true, isMobile);
  await expect(page.getByLabel('Nama peran')).toHaveValue(renamed);

  await page.getByRole('button', { name: 'Reset ke bawaan' }).click();
  const confirmReset = page.getByRole('dialog', { name: 'Reset ke bawaan?' });
  await expect(confirmReset).toContainText('Izin dan menu kembali ke templat. Nama peran tidak berubah.');
  await confirmReset.getByRole('button', { name: 'Reset ke bawaan' }).click();
  await expect(page.getByText('Peran direset.')).toBeVisible();
  await expect(confirmReset).toBeHidden();
  await expect(moduleChip(page, 'Audit')).toHaveAttribute('aria-pressed', 'false');
  await expectOn(permission(page, 'Cabang', 'Lihat', isMobile), false, isMobile);
  await expect(page.getByLabel('Nama peran')).toHaveValue(renamed);

  await page.getByRole('button', { name: 'Hapus peran' }).click();
  const confirmDelete = page.getByRole('dialog', { name: 'Hapus peran ini?' });
  await expect(confirmDelete).toContainText('Peran kustom tanpa anggota. Tidak bisa dibatalkan.');
  await confirmDelete.getByRole('button', { name: 'Hapus peran' }).click();
  await expect(page.getByText('Peran dihapus.')).toBeVisible();
  await expect(page).toHaveURL(/\/roles$/);
  await expect(page.getByRole('main').getByRole('link', { name: new RegExp(`^${renamed}`) })).toHaveCount(0);
});

test('a held custom role and a built-in role cannot be deleted', async ({ page }) => {
  await signedIn(page, 'owner@wirasta.test');
  await openRole(page, 'Kepala mekanik');
  await expect(page.getByRole('button', { name: 'Hapus peran' })).toBeDisabled();
  await openRole(page, 'Mekanik');
  await expect(page.getByRole('button', { name: 'Hapus peran' })).toHaveCount(0);
  await expect(page.getByLabel('Nama peran')).toHaveCount(0);
  await expect(page.getByRole('button', { name: 'Reset ke bawaan' })).toBeEnabled();
});

test('the owner drops the audit menu from Owner, then resets it', async ({ page, isMobile }) => {
  const owner = await registerOwner(page, 'pemilik-peran');
  await signedIn(page, owner.email, owner.password);
  await openRole(page, 'Owner');
  const ownerId = page.url().split('/').pop() ?? '';
  const auditMenu = async () => {
    if (isMobile) {
      await page.goto('/lainnya');
      return page.getByRole('main').getByRole('link', { name: 'Riwayat perubahan' });
    }
    return mainNavigation(page).getByRole('link', { name: 'Riwayat perubahan' });
  };
  await moduleChip(page, 'Audit').click();
  await page.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.getByText('Peran disimpan.')).toBeVisible();
  await expect(await auditMenu()).toHaveCount(0);

  await page.goto(`/roles/${ownerId}`);
  await page.getByRole('button', { name: 'Reset ke bawaan' }).click();
  await page.getByRole('dialog', { name: 'Reset ke bawaan?' }).getByRole('button', { name: 'Reset ke bawaan' }).click();
  await expect(page.getByText('Peran direset.')).toBeVisible();
  await expect(moduleChip(page, 'Audit')).toHaveAttribute('aria-pressed', 'true');
  await expect(await auditMenu()).toBeVisible();
});

test('a manager without role.manage sees the roles read-only', async ({ page, isMobile }) => {
  await signedIn(page, 'manajer@wirasta.test');
  await page.goto('/roles');
  await expect(page.getByRole('main').getByRole('link', { name: /^Owner/ })).toBeVisible();
  await expect(page.getByRole('button', { name: 'Buat peran' })).toHaveCount(0);

  await openRole(page, 'Kepala mekanik');
  await expect(moduleChip(page, 'Pekerjaan')).toBeDisabled();
  await expect(permission(page, 'Pekerjaan', 'Setujui', isMobile)).toBeDisabled();
  await expect(page.getByLabel('Nama peran')).toHaveCount(0);
  for (const action of ['Simpan', 'Reset ke bawaan', 'Hapus peran']) {
    await expect(page.getByRole('button', { name: action })).toHaveCount(0);
  }
});
