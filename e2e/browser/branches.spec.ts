// Branches and their attendance rules, by the owner, a manager who may only
// set the rules, and a supervisor who may not come in. Every test makes its
// own branch, so the tests do not depend on each other or on their order.
import { request, type Page } from '@playwright/test';
import { expect, test } from './fixtures';
import { demoPassword, openSignedIn, registerOwner } from './sign-in';

const service = 'http://127.0.0.1:18787';

/** A branch made straight through the service as the owner; gives its id. */
async function ownerCreatesBranch(name: string): Promise<string> {
  const api = await request.newContext({ baseURL: service });
  try {
    const signedIn = await api.post('/api/auth/sign-in/email', { data: { email: 'owner@wirasta.test', password: demoPassword } });
    expect(signedIn.ok()).toBe(true);
    const headers = { Authorization: `Bearer ${signedIn.headers()['set-auth-token']}` };
    expect((await api.post('/api/branches', { headers, data: { name, timezone: 'Asia/Makassar' } })).ok()).toBe(true);
    const { branches } = (await (await api.get('/api/branches', { headers })).json()) as { branches: Array<{ id: string; name: string }> };
    const made = branches.find((branch) => branch.name === name);
    expect(made).toBeDefined();
    return made!.id;
  } finally {
    await api.dispose();
  }
}

const uniqueName = (what: string, project: string) => `${what} ${project} ${Date.now().toString(36)}`;

async function toast(page: Page, text: string) {
  await expect(page.getByText(text, { exact: true }).first()).toBeVisible();
}

test('owner adds a branch, sets its pin, hours and meal, reads the preview, archives and restores it', async ({ page }, info) => {
  const name = uniqueName('Cabang Uji', info.project.name);
  await openSignedIn(page, 'owner@wirasta.test', '/branches');

  await page.getByRole('button', { name: 'Tambah cabang' }).click();
  const dialog = page.getByRole('dialog', { name: 'Tambah cabang' });
  const submit = dialog.getByRole('button', { name: 'Tambah cabang' });
  await dialog.getByLabel('Nama cabang').fill('A');
  await expect(submit).toBeDisabled();
  await dialog.getByLabel('Nama cabang').fill(name);
  await dialog.getByLabel('Zona waktu').selectOption('Asia/Makassar');
  await submit.click();
  await toast(page, 'Cabang ditambahkan.');
  await expect(dialog).toBeHidden();

  await page.getByRole('link', { name: new RegExp(name) }).click();
  await expect(page).toHaveURL(/\/branches\/[^/]+$/);
  await expect(page.getByText('Pin lokasi masih kosong. Absen GPS ditolak sampai diisi.')).toBeVisible();
  await expect(page.getByLabel('Zona waktu')).toHaveValue('Asia/Makassar');

  // On the desk the business name's own "Simpan" comes first.
  const save = page.getByRole('button', { name: 'Simpan', exact: true }).last();
  await expect(save).toBeDisabled();
  await page.getByLabel('Lintang').fill('-5.1477');
  await save.click();
  await toast(page, 'Koordinat tidak valid.');
  await page.getByLabel('Bujur').fill('119.4327');
  await expect(page.getByText('Pin lokasi masih kosong. Absen GPS ditolak sampai diisi.')).toBeHidden();

  await page.getByRole('button', { name: /^06:00 – 08:00/ }).click();
  const editor = page.getByRole('dialog', { name: 'Ubah jendela' });
  await editor.getByLabel('Skor').fill('90');
  await editor.getByRole('button', { name: 'Selesai' }).click();
  await expect(editor).toBeHidden();
  await expect(page.getByRole('button', { name: /^06:00 – 08:00/ })).toContainText('Hadir · 90');
  await page.getByLabel('Nominal uang makan').fill('20000');
  await expect(page.getByLabel('Nominal uang makan')).toHaveValue('20.000');

  await save.click();
  await toast(page, 'Cabang disimpan.');
  await expect(save).toBeDisabled();

  const preview = page.getByRole('region', { name: 'Pratinjau aturan' });
  await expect(preview.getByText('Waktu lokal cabang')).toBeVisible();
  await expect(preview.getByText('Status jika absen sekarang')).toBeVisible();
  await expect(preview.getByRole('definition').nth(1)).toHaveText(/^.+ \(.+\)$/);
  await expect(preview.getByText('Skor absen (0–100)')).toBeVisible();

  await page.reload();
  await expect(page.getByLabel('Lintang')).toHaveValue('-5.1477');
  await expect(page.getByLabel('Nominal uang makan')).toHaveValue('20.000');
  await expect(page.getByRole('button', { name: /^06:00 – 08:00/ })).toContainText('Hadir · 90');

  await page.getByRole('button', { name: 'Arsipkan' }).click();
  await toast(page, 'Cabang disimpan.');
  await page.getByRole('button', { name: 'Aktifkan' }).click();
  await expect(page.getByRole('button', { name: 'Arsipkan' })).toBeVisible();
});

test('owner renames the business and back', async ({ page }, info) => {
  // A business of its own: the demo's name is read by tests running beside this one.
  const owner = await registerOwner(page, 'pemilik-usaha');
  await openSignedIn(page, owner.email, '/branches', owner.password);
  const field = page.getByRole('textbox', { name: 'Nama usaha' });
  const original = await field.inputValue();
  expect(original.length).toBeGreaterThan(1);
  const save = page.getByRole('form', { name: 'Nama usaha' }).getByRole('button', { name: 'Simpan' });

  const renamed = uniqueName('Bengkel Uji', info.project.name);
  await field.fill(renamed);
  await field.press('Enter');
  await toast(page, 'Nama usaha disimpan.');
  // The principal is loaded again: the saved name is now the current one.
  await expect(save).toBeDisabled();
  await page.reload();
  await expect(field).toHaveValue(renamed);

  await field.fill(original);
  await save.click();
  await expect(save).toBeDisabled();
  await page.reload();
  await expect(field).toHaveValue(original);
});

test('a manager saves only the rule and reads the business name', async ({ page }, info) => {
  const name = uniqueName('Cabang Manajer', info.project.name);
  const id = await ownerCreatesBranch(name);
  await openSignedIn(page, 'manajer@wirasta.test', `/branches/${id}`);

  await expect(page.getByLabel('Nama cabang')).toBeDisabled();
  await expect(page.getByLabel('Lintang')).toBeDisabled();
  await expect(page.getByRole('button', { name: 'Arsipkan' })).toHaveCount(0);
  await page.getByRole('group', { name: 'Hari kerja' }).getByRole('button', { name: 'Min' }).click();
  await page.getByRole('button', { name: 'Simpan', exact: true }).last().click();
  await toast(page, 'Aturan disimpan.');

  await page.goto('/branches');
  if (info.project.name === 'phone') await expect(page).toHaveURL(/\/branches$/);
  await expect(page.getByText('Nama usaha')).toBeVisible();
  await expect(page.getByRole('textbox', { name: 'Nama usaha' })).toHaveCount(0);
});

test('a supervisor at /branches is sent elsewhere', async ({ page }) => {
  await openSignedIn(page, 'supervisor@wirasta.test', '/branches');
  await expect(page).not.toHaveURL(/\/branches/);
});
