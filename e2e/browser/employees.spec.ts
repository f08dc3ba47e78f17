// The "Tim" board and one employee: the owner adds an employee with a pay
// scheme, edits them, schedules a raise, and gives, deactivates, re-enables
// and deletes a sign-in account that really works; the board in the split
// rail, the phone and for a manager. Each test makes its own employee or only
// reads the demo business.
import type { Page } from '@playwright/test';
import { expect, test } from './fixtures';
import { openSignedIn, signIn } from './sign-in';

async function toast(page: Page, text: string) {
  await expect(page.getByText(text, { exact: true }).first()).toBeVisible();
}

test('owner adds an employee, edits, schedules a raise and runs their sign-in account', { tag: '@desktop' }, async ({ page, browser }, info) => {
  // Many screens and dialogs, each checked by axe in both themes.
  test.setTimeout(150_000);
  const stamp = Date.now().toString(36);
  const name = `Karyawan Uji ${stamp}`;
  const email = `uji-${stamp}@wirasta.test`;
  await openSignedIn(page, 'owner@wirasta.test', '/employees');
  await expect(page.getByRole('link', { name: 'Agus Setiawan' })).toBeVisible();

  await page.getByRole('button', { name: 'Karyawan baru' }).click();
  const dialog = page.getByRole('dialog', { name: 'Tambah karyawan' });
  const save = dialog.getByRole('button', { name: 'Simpan' });
  await dialog.getByLabel('Nama', { exact: true }).fill(name);
  // "Berlaku" follows "Tanggal masuk" until it is edited.
  await dialog.getByLabel('Tanggal masuk').fill('2026-03-02');
  await expect(dialog.getByLabel('Berlaku')).toHaveValue('2026-03-02');
  // A daily wage scheme needs its wage; a share scheme does not.
  await expect(save).toBeDisabled();
  await dialog.locator('label', { has: page.getByRole('radio', { name: 'Persentase' }) }).click();
  await dialog.getByLabel('Bagian karyawan').fill('50');
  await expect(save).toBeEnabled();
  await save.click();
  await toast(page, 'Karyawan ditambahkan.');
  await expect(page).toHaveURL(/\/employees\/[0-9a-f]+$/);
  await expect(page.getByText('Belum punya akun masuk')).toBeVisible();

  // Only the phone changes.
  await page.getByRole('button', { name: 'Ubah', exact: true }).click();
  const edit = page.getByRole('dialog', { name: 'Ubah karyawan' });
  await edit.getByLabel('Telepon').fill('0812 3456 7890');
  await edit.getByRole('button', { name: 'Simpan' }).click();
  await toast(page, 'Karyawan disimpan.');
  await expect(page.getByText('0812 3456 7890')).toBeVisible();

  // A daily wage from next month waits as "Akan datang".
  await page.getByRole('button', { name: 'Ubah', exact: true }).click();
  await edit.locator('label', { has: page.getByRole('radio', { name: 'Gaji harian' }) }).click();
  await edit.getByRole('textbox', { name: 'Gaji harian' }).fill('150000');
  await edit.getByLabel('Berlaku').fill('2026-04-01');
  await edit.getByRole('button', { name: 'Simpan' }).click();
  await toast(page, 'Karyawan disimpan.');
  await expect(page.getByText('Akan datang')).toBeVisible();
  await expect(page.getByRole('cell', { name: /Persentase · 50%/ })).toBeVisible();

  await page.getByRole('button', { name: 'Buat akun masuk' }).click();
  const account = page.getByRole('dialog', { name: 'Buat akun masuk' });
  await account.getByLabel('Email').fill(email);
  await account.getByLabel('Kata sandi', { exact: true }).fill('rahasia123');
  await account.getByLabel('Ulangi kata sandi').fill('rahasia123');
  await account.getByRole('button', { name: 'Buat akun masuk' }).click();
  await toast(page, 'Akun masuk dibuat.');
  await expect(page.getByText('Bisa masuk aplikasi')).toBeVisible();

  // The new account signs in elsewhere.
  const elsewhere = await browser.newContext({ baseURL: info.project.use.baseURL! });
  const staff = await elsewhere.newPage();
  await signIn(staff, email, 'rahasia123');
  await expect(staff).not.toHaveURL(/\/login$/);

  await page.getByRole('button', { name: 'Nonaktifkan' }).click();
  await page.getByRole('dialog', { name: 'Nonaktifkan karyawan ini?' }).getByRole('button', { name: 'Nonaktifkan' }).click();
  await toast(page, 'Karyawan dinonaktifkan.');
  await staff.reload();
  await expect(staff).toHaveURL(/\/disabled$/);

  await page.getByRole('button', { name: 'Aktifkan kembali' }).click();
  await toast(page, 'Karyawan diaktifkan.');

  await page.getByRole('button', { name: 'Hapus akun' }).click();
  const remove = page.getByRole('dialog', { name: 'Hapus akun masuk?' });
  await remove.getByLabel('Ketik HAPUS').fill('hapus');
  await expect(remove.getByRole('button', { name: 'Hapus akun' })).toBeDisabled();
  await remove.getByLabel('Ketik HAPUS').fill('HAPUS');
  await remove.getByRole('button', { name: 'Hapus akun' }).click();
  await toast(page, 'Akun masuk dihapus.');
  await expect(page.getByText('Belum punya akun masuk')).toBeVisible();
  await elsewhere.close();
});

test('?new=1 opens the create dialog once and leaves the address', { tag: '@desktop' }, async ({ page }) => {
  await openSignedIn(page, 'owner@wirasta.test', '/employees?new=1');
  await expect(page.getByRole('dialog', { name: 'Tambah karyawan' })).toBeVisible();
  await expect(page).toHaveURL(/\/employees$/);
});

test('a manager reads the board without attendance columns, and the detail read-only', { tag: '@desktop' }, async ({ page }) => {
  await openSignedIn(page, 'manajer@wirasta.test', '/employees');
  await expect(page.getByRole('columnheader', { name: 'Peran' })).toBeVisible();
  await expect(page.getByRole('columnheader', { name: 'Masuk' })).toHaveCount(0);
  await expect(page.getByRole('group', { name: 'Saring tim' })).toHaveCount(0);
  await page.getByRole('searchbox', { name: 'Cari nama' }).fill('bmj-004');
  await page.getByRole('link', { name: 'Agus Setiawan' }).click();
  await expect(page.getByText('Kompensasi berlaku')).toBeVisible();
  await expect(page.getByText('Rp80.000/hari').first()).toBeVisible();
  await expect(page.getByRole('button', { name: 'Ubah', exact: true })).toHaveCount(0);
});

test('the rail splits the board and the detail', { tag: '@desktop' }, async ({ page }) => {
  await page.setViewportSize({ width: 1100, height: 800 });
  await openSignedIn(page, 'owner@wirasta.test', '/employees');
  // Without an employee in the address the first one is previewed, its actions off.
  await expect(page.getByText('Pilih karyawan untuk mengubah')).toBeVisible();
  await page.getByRole('link', { name: 'Siti Aminah' }).click();
  await expect(page).toHaveURL(/\/employees\/[0-9a-f]+$/);
  await expect(page.getByRole('button', { name: 'Ubah', exact: true })).toBeVisible();
  await expect(page.getByText('Servis')).toBeVisible();
  await expect(page.getByRole('link', { name: 'Siti Aminah' })).toHaveAttribute('aria-current', 'page');
});

test('the phone lists the team and opens an employee with the scheme history', { tag: '@phone' }, async ({ page }) => {
  await openSignedIn(page, 'owner@wirasta.test', '/employees');
  await page.getByRole('link', { name: /Rina Marlina/ }).click();
  await expect(page.getByText('Kompensasi berlaku')).toBeVisible();
  await page.getByRole('button', { name: 'Riwayat' }).click();
  const history = page.getByRole('dialog', { name: 'Riwayat kompensasi' });
  await expect(history.getByText('Akan datang')).toBeVisible();
  await expect(history.getByText('Berlaku', { exact: true })).toBeVisible();
});

test("the supervisor's chips put review first; ?status=late picks Telat for the owner", { tag: '@desktop' }, async ({ page }) => {
  await openSignedIn(page, 'supervisor@wirasta.test', '/employees');
  const chips = page.getByRole('group', { name: 'Saring tim' });
  await expect(chips.getByRole('button')).toHaveText([/^Semua/, /^Perlu dicek/, /^Telat/]);
  await page.goto('/lainnya');
  await page.getByRole('button', { name: 'Keluar' }).click();
  await expect(page).toHaveURL(/\/login$/);

  await openSignedIn(page, 'owner@wirasta.test', '/employees?status=late');
  await expect(page.getByRole('group', { name: 'Saring tim' }).getByRole('button', { name: /^Telat/ })).toHaveAttribute('aria-pressed', 'true');
  await page.getByRole('group', { name: 'Saring tim' }).getByRole('button', { name: /^Semua/ }).click();
  await expect(page).toHaveURL(/\/employees$/);
});

test('a long board renders a window of rows that follows the keyboard focus and keeps it while scrolled', { tag: '@desktop' }, async ({ page }) => {
  // 150 more employees in this page's answer only, listed before the demo's.
  let total = 0;
  let lastName = '';
  await page.route('**/api/employees', async (route) => {
    if (route.request().method() !== 'GET') return route.continue();
    const answer = await route.fetch();
    const list = await answer.json();
    const extra = Array.from({ length: 150 }, (_, i) => ({
      id: `jendela-${i}`,
      displayName: `Aa Jendela ${String(i).padStart(3, '0')}`,
      phone: null,
      employeeCode: null,
      status: 'active',
      role: null,
      branch: null,
      avatarVersion: null,
    }));
    const employees = [...extra, ...list.employees];
    total = employees.length;
    lastName = employees.at(-1).displayName;
    await route.fulfill({ response: answer, json: { ...list, employees } });
  });
  await openSignedIn(page, 'owner@wirasta.test', '/employees');
  const row = (i: number) => page.getByRole('link', { name: `Aa Jendela ${String(i).padStart(3, '0')}` });
  await expect(row(0)).toBeVisible();
  await expect(row(60)).toHaveCount(0);
  await expect(page.getByRole('table')).toHaveAttribute('aria-rowcount', String(total + 1));

  // Tab walks the rows down past the first window; each row comes in as focus reaches it.
  await row(0).focus();
  for (let i = 0; i < 60; i += 1) await page.keyboard.press('Tab');
  await expect(row(60)).toBeFocused();
  // Scrolled to the end, the focused row stays in the page and keeps the focus.
  await page.getByRole('main').evaluate((main) => main.scrollTo({ top: main.scrollHeight }));
  await expect(page.getByRole('link', { name: lastName })).toBeVisible();
  await expect(row(60)).toBeFocused();
  await page.keyboard.press('Shift+Tab');
  await expect(row(59)).toBeFocused();
});
