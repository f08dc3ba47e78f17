// Jobs: an employee records his own job with a share rate and a receipt
// photo from the fake camera; the cashier accepts and rejects from the
// table; the owner records a 60/40 job, changes its fee after approval and
// meets a stale edit from a second page; a supervisor cannot accept his own
// job; the wide rail splits list and detail. Each test records its own jobs
// (descriptions of its own) or its own employee.
import type { Page } from '@playwright/test';
import { serviceNow } from '../service-clock';
import { expect, test } from './fixtures';
import { demoPassword, openSignedIn, serviceOrigin, serviceToken } from './sign-in';

const stamp = () => `${Date.now().toString(36)}${Math.random().toString(36).slice(2, 5)}`;

async function openAs(page: Page, email: string, path: string, password = demoPassword) {
  await page.clock.setSystemTime(new Date(serviceNow));
  await openSignedIn(page, email, path, password);
}

async function api(page: Page, token: string, method: string, path: string, data?: unknown) {
  const answer = await page.request.fetch(`${serviceOrigin}${path}`, { method, headers: { Authorization: `Bearer ${token}` }, ...(data === undefined ? {} : { data }) });
  expect(answer.ok(), `${method} ${path}: ${await answer.text()}`).toBe(true);
  return answer.status() === 204 ? null : await answer.json();
}

async function employeeId(page: Page, token: string, name: string): Promise<string> {
  const { employees } = await api(page, token, 'GET', '/api/jobs/assignees');
  return employees.find((e: { displayName: string }) => e.displayName === name).id;
}

/** A job recorded by the owner for Siti alone. */
async function jobForSiti(page: Page, description: string, fee = 85_000) {
  const owner = await serviceToken(page, 'owner@wirasta.test');
  const siti = await employeeId(page, owner, 'Siti Aminah');
  const { job } = await api(page, owner, 'POST', '/api/jobs', { description, grossLaborAmount: fee, assignments: [{ employeeId: siti, allocationPercent: 100 }] });
  return job as { id: string };
}

test('an employee records his own job with a share rate and a receipt photo', async ({ page }) => {
  // An employee of this test's own, with a percentage scheme and two rates.
  const owner = await serviceToken(page, 'owner@wirasta.test');
  const tag = stamp();
  const { branches } = await api(page, owner, 'GET', '/api/jobs/assignees');
  const { employee } = await api(page, owner, 'POST', '/api/employees', {
    displayName: `Mekanik ${tag}`,
    branchId: branches[0].id,
    compensation: { type: 'percentage', baseSalary: 0, companySharePercent: 50, jobRates: [{ name: 'Servis', companySharePercent: 40 }, { name: 'Overhaul', companySharePercent: 30 }] },
  });
  const email = `mekanik-${tag}@wirasta.test`;
  await api(page, owner, 'POST', `/api/employees/${employee.id}/account`, { email, password: 'rahasia123' });

  await openAs(page, email, '/jobs/new', 'rahasia123');
  const description = `Servis rem ${tag}`;
  await page.getByLabel('Pekerjaan', { exact: true }).fill(description);
  const fee = page.getByLabel('Ongkos kerja');
  await fee.pressSequentially('1000,00');
  await expect(fee).toHaveValue('1.000,00');
  await page.getByLabel('Jenis pekerjaan').selectOption({ label: 'Servis · 60%' });
  await page.getByRole('button', { name: 'Simpan pekerjaan' }).click();
  await expect(page.getByText('Upah jasa harus angka tanpa sen.')).toBeVisible();
  await expect(page).toHaveURL(/\/jobs\/new$/);

  await fee.fill('');
  await fee.pressSequentially('250000');
  await page.getByRole('region', { name: 'Nota' }).getByRole('button', { name: 'Ambil foto nota' }).click();
  const sheet = page.getByRole('dialog', { name: 'Foto nota' });
  await sheet.getByRole('button', { name: 'Ambil foto nota' }).click();
  await sheet.getByRole('button', { name: 'Pakai foto' }).click();
  await expect(sheet).toBeHidden();
  await expect(page.getByRole('button', { name: 'Hapus foto' })).toBeVisible();
  // From the keyboard: the refusal's toast may still lie over the phone's button.
  await page.getByRole('button', { name: 'Simpan pekerjaan' }).press('Enter');
  await expect(page.getByText('Pekerjaan dicatat.')).toBeVisible();
  await expect(page).toHaveURL(/\/jobs\/[0-9a-f]+$/);
  const main = page.getByRole('main');
  await expect(main.getByText('Servis · 60%')).toBeVisible();
  await expect(main.getByText('Rp150.000')).toBeVisible(); // 60 % of Rp250.000
  await expect(main.getByRole('img', { name: 'Foto nota' })).toBeVisible();
  await expect(main.getByText('Menunggu kasir')).toBeVisible();
});

test('the cashier accepts and rejects from the table', { tag: '@desktop' }, async ({ page }) => {
  // The table is the sidebar frame.
  const tag = stamp();
  await jobForSiti(page, `Terima ${tag}`);
  await jobForSiti(page, `Tolak ${tag}`);
  await openAs(page, 'kasir@wirasta.test', '/jobs');
  const main = page.getByRole('main');
  await main.getByLabel('Cari pekerjaan atau nota').fill(tag);
  await expect(main.getByRole('row')).toHaveCount(3);

  const accepted = main.getByRole('row').filter({ hasText: `Terima ${tag}` });
  await accepted.getByRole('button', { name: 'Terima' }).click();
  const confirm = page.getByRole('dialog', { name: 'Terima pekerjaan?' });
  await expect(confirm).toContainText(`Terima ${tag} · Rp85.000`);
  await confirm.getByRole('button', { name: 'Terima' }).click();
  await expect(page.getByText('Pekerjaan disetujui.')).toBeVisible();

  const rejected = main.getByRole('row').filter({ hasText: `Tolak ${tag}` });
  await rejected.getByRole('button', { name: 'Tolak' }).click();
  const reject = page.getByRole('dialog', { name: 'Tolak pekerjaan?' });
  await expect(reject.getByRole('button', { name: 'Tolak' })).toBeDisabled();
  await reject.getByLabel('Alasan penolakan').fill('Nota salah');
  await reject.getByRole('button', { name: 'Tolak' }).click();
  await expect(page.getByText('Pekerjaan ditolak.')).toBeVisible();
  // Neither waits any more.
  await expect(main.getByRole('row').filter({ hasText: tag })).toHaveCount(0);
  await main.getByRole('button', { name: 'Semua' }).click();
  await expect(main.getByRole('row').filter({ hasText: `Terima ${tag}` })).toContainText('Disetujui');
  await expect(main.getByRole('row').filter({ hasText: `Tolak ${tag}` })).toContainText('Ditolak');
});

test('the owner records 60/40, changes the accepted fee and meets a stale edit', { tag: '@desktop' }, async ({ page, context }) => {
  // Two pages of one desktop session.
  const tag = stamp();
  await openAs(page, 'owner@wirasta.test', '/jobs/new');
  await page.getByLabel('Pekerjaan', { exact: true }).fill(`Overhaul ${tag}`);
  await page.getByLabel('Ongkos kerja').pressSequentially('100000');
  await page.getByRole('button', { name: 'Tambah karyawan' }).click();
  await page.getByRole('dialog', { name: 'Pilih karyawan' }).getByRole('button', { name: 'Agus Setiawan' }).click();
  await expect(page.getByLabel('Alokasi % Agus Setiawan')).toHaveValue('100');
  await page.getByLabel('Alokasi % Agus Setiawan').fill('60');
  await page.getByRole('button', { name: 'Tambah karyawan' }).click();
  await page.getByRole('dialog', { name: 'Pilih karyawan' }).getByRole('button', { name: 'Siti Aminah' }).click();
  await expect(page.getByLabel('Alokasi % Siti Aminah')).toHaveValue('40');
  await expect(page.getByText('Total 100%')).toBeVisible();
  await page.getByRole('button', { name: 'Simpan pekerjaan' }).click();
  await expect(page.getByText('Pekerjaan dicatat.')).toBeVisible();
  await expect(page).toHaveURL(/\/jobs\/[0-9a-f]+$/);
  const division = page.getByRole('region', { name: 'Pembagian' });
  // Agus hybrid at 40 % of Rp60.000, Siti 50 % of Rp40.000.
  await expect(division.getByText('Rp24.000')).toBeVisible();
  await expect(division.getByText('Rp20.000')).toBeVisible();
  await page.getByRole('button', { name: 'Terima' }).click();
  await expect(page.getByText('Pekerjaan disetujui.')).toBeVisible();

  // A second page opens the accepted job and keeps its version.
  const second = await context.newPage();
  await second.goto(page.url());
  await expect(second.getByText('Disetujui')).toBeVisible();

  await page.getByRole('button', { name: 'Ubah ongkos kerja' }).click();
  const dialog = page.getByRole('dialog', { name: 'Ubah ongkos kerja' });
  await dialog.getByLabel('Ongkos kerja').fill('');
  await dialog.getByLabel('Ongkos kerja').pressSequentially('200000');
  await dialog.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.getByText('Pekerjaan disimpan.')).toBeVisible();
  await expect(division.getByText('Rp48.000')).toBeVisible();
  await expect(division.getByText('Rp40.000')).toBeVisible();

  await second.getByRole('button', { name: 'Ubah ongkos kerja' }).click();
  const stale = second.getByRole('dialog', { name: 'Ubah ongkos kerja' });
  await stale.getByLabel('Ongkos kerja').fill('');
  await stale.getByLabel('Ongkos kerja').pressSequentially('300000');
  await stale.getByRole('button', { name: 'Simpan' }).click();
  await expect(second.getByText('Pekerjaan sudah diubah orang lain. Muat ulang lalu coba lagi.')).toBeVisible();
  await expect(stale.getByLabel('Ongkos kerja')).toHaveValue('300.000');
});

test('a supervisor may reject but not accept his own job', async ({ page }) => {
  const dewi = await serviceToken(page, 'supervisor@wirasta.test');
  const description = `Ganti aki ${stamp()}`;
  const { job } = await api(page, dewi, 'POST', '/api/jobs', { description, grossLaborAmount: 40_000 });
  await openAs(page, 'supervisor@wirasta.test', `/jobs/${job.id}`);
  const main = page.getByRole('main');
  await expect(main.getByText(description).first()).toBeVisible();
  await expect(main.getByRole('button', { name: 'Tolak' })).toBeVisible();
  await expect(main.getByRole('button', { name: 'Terima' })).toHaveCount(0);
});

test('wide rail: the list beside a preview, a job beside the list', { tag: '@desktop' }, async ({ page }) => {
  const description = `Rel ${stamp()}`;
  const job = await jobForSiti(page, description, 64_000);
  await page.setViewportSize({ width: 1100, height: 800 });
  await openAs(page, 'kasir@wirasta.test', '/jobs');
  const pane = page.getByRole('complementary', { name: 'Detail pekerjaan' });
  await expect(pane.getByText('Pilih pekerjaan untuk menindak')).toBeVisible();
  await expect(pane.getByRole('button', { name: 'Terima' })).toHaveCount(0);
  await page.getByRole('region', { name: 'Pekerjaan' }).getByRole('link', { name: new RegExp(description) }).click();
  await expect(page).toHaveURL(new RegExp(`/jobs/${job.id}$`));
  await expect(pane.getByText('Rp64.000').first()).toBeVisible();
  await expect(pane.getByRole('button', { name: 'Terima' })).toBeVisible();
  await pane.getByRole('link', { name: 'Tutup detail' }).click();
  await expect(page).toHaveURL(/\/jobs$/);
});
