// Cash advances from request to repayment, the finance desk's own advance,
// and the bonus settings. Each test makes its own advances (reasons carrying
// a stamp of their own), so the demo's advances and tests beside it do not
// disturb what it checks.
import type { Page } from '@playwright/test';
import { serviceNow } from '../service-clock';
import { expect, test } from './fixtures';
import { openSignedIn, serviceOrigin, serviceToken, signOut } from './sign-in';

const stamp = () => `${Date.now().toString(36)}${Math.random().toString(36).slice(2, 5)}`;

async function openAs(page: Page, email: string, path: string) {
  await page.clock.setSystemTime(new Date(serviceNow));
  await openSignedIn(page, email, path);
}

/** A call to the service as `email`; answers the parsed body (null for 204). */
async function callAs(page: Page, email: string, path: string, data: unknown) {
  const token = await serviceToken(page, email);
  const answer = await page.request.post(`${serviceOrigin}${path}`, { headers: { Authorization: `Bearer ${token}` }, data });
  expect(answer.ok(), await answer.text()).toBe(true);
  return answer.status() === 204 ? null : await answer.json();
}

// The tests run on the desktop: the staff desk and its row actions are the sidebar frame.
test.beforeEach(() => {
  // Several people and screens per test, each screen checked for accessibility in both themes.
  test.slow();
});

test('an employee requests, the owner approves from the table, pays out and records a repayment', { tag: '@desktop' }, async ({ page }) => {
  const reason = `Biaya sekolah ${stamp()}`;
  await openAs(page, 'karyawan@wirasta.test', '/kasbon/new');
  const main = page.getByRole('main');
  await main.getByLabel('Jumlah').pressSequentially('500000');
  const send = main.getByRole('button', { name: 'Kirim pengajuan' });
  await main.getByLabel('Alasan').fill('ab');
  await expect(send).toBeDisabled();
  await main.getByLabel('Alasan').fill(reason);
  await send.click();
  await expect(page.getByText('Kasbon diajukan.')).toBeVisible();
  await expect(page).toHaveURL(/\/kasbon\/[^/]+$/);
  const advancePath = new URL(page.url()).pathname;
  await signOut(page);

  await openAs(page, 'owner@wirasta.test', '/kasbon');
  await expect(main.getByRole('button', { name: /^Diajukan/ })).toHaveAttribute('aria-pressed', 'true');
  await main.getByLabel('Cari karyawan').fill(reason);
  const row = main.getByRole('row').filter({ hasText: reason });
  await row.getByRole('button', { name: 'Setujui' }).click();
  const confirm = page.getByRole('dialog', { name: 'Setujui kasbon?' });
  await expect(confirm).toContainText('Budi Santoso · Rp500.000');
  await confirm.getByRole('button', { name: 'Setujui' }).click();
  await expect(page.getByText('Kasbon disetujui.')).toBeVisible();
  // Approved, it waits for its pay-out under the same chip.
  await expect(row.getByRole('button', { name: 'Cairkan' })).toBeVisible();
  await row.getByRole('link', { name: 'Budi Santoso' }).click();
  await expect(page).toHaveURL(new RegExp(`${advancePath}$`));

  await main.getByRole('button', { name: 'Cairkan' }).click();
  await expect(page.getByText('Kasbon dicairkan. Ini baru menjadi utang.')).toBeVisible();
  await main.getByRole('button', { name: 'Catat pelunasan' }).click();
  const repay = page.getByRole('dialog', { name: 'Catat pelunasan' });
  await repay.getByLabel('Jumlah (Rupiah)').pressSequentially('125000');
  await repay.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.getByText('Pembayaran tercatat.')).toBeVisible();
  await expect(repay).toBeHidden();
  const ledger = main.getByRole('region', { name: 'Buku kasbon' }).getByRole('listitem');
  await expect(ledger.nth(0)).toContainText('Pelunasan manual');
  await expect(ledger.nth(0)).toContainText('−Rp125.000');
  await expect(ledger.nth(1)).toContainText('Pencairan');
  await expect(main.getByRole('progressbar')).toHaveAttribute('aria-valuenow', '25');
  await signOut(page);

  await openAs(page, 'karyawan@wirasta.test', '/kasbon');
  await expect(main.getByRole('link').filter({ hasText: 'sisa Rp375.000' })).toBeVisible();
});

test('the finance desk cannot approve her own advance but can cancel it', { tag: '@desktop' }, async ({ page }) => {
  const reason = `Berobat ${stamp()}`;
  const { advance } = await callAs(page, 'keuangan@wirasta.test', '/api/cash-advances', { amount: 200000, reason });
  await openAs(page, 'keuangan@wirasta.test', '/kasbon');
  const main = page.getByRole('main');
  await main.getByLabel('Cari karyawan').fill(reason);
  const row = main.getByRole('row').filter({ hasText: reason });
  await expect(row).toHaveCount(1);
  await expect(row.getByRole('button')).toHaveCount(0);

  await page.goto(`/kasbon/${advance.id}`);
  await expect(main.getByRole('button', { name: 'Batalkan' })).toBeVisible();
  await expect(main.getByRole('button', { name: 'Setujui' })).toHaveCount(0);
  await main.getByRole('button', { name: 'Batalkan' }).click();
  const dialog = page.getByRole('dialog', { name: 'Batalkan kasbon?' });
  await dialog.getByPlaceholder('Minimal 3 huruf').fill('Tidak jadi');
  await dialog.getByRole('button', { name: 'Batalkan' }).click();
  await expect(page.getByText('Kasbon dibatalkan.')).toBeVisible();
  await expect(main.getByText('Alasan pembatalan')).toBeVisible();
  await expect(main.getByText('Dibatalkan', { exact: true })).toBeVisible();
});

test('the owner records an advance for Siti from the form', { tag: '@desktop' }, async ({ page }) => {
  const reason = `Ongkos pulang ${stamp()}`;
  await openAs(page, 'owner@wirasta.test', '/kasbon/new');
  const main = page.getByRole('main');
  const send = main.getByRole('button', { name: 'Kirim pengajuan' });
  await main.getByLabel('Jumlah').pressSequentially('250000');
  await main.getByLabel('Alasan').fill(reason);
  await expect(send).toBeDisabled(); // nobody chosen yet
  await main.getByLabel('Karyawan').selectOption({ label: 'Siti Aminah' });
  await expect(main.getByText('Sisa kasbon saat ini')).toBeVisible();
  await send.click();
  await expect(page.getByText('Kasbon diajukan.')).toBeVisible();
  await expect(page).toHaveURL(/\/kasbon\/[^/]+$/);
  await expect(main.getByText('Siti Aminah').first()).toBeVisible();
  await expect(main.getByText(reason)).toBeVisible();
});

test('the owner rejects an advance with a reason', { tag: '@desktop' }, async ({ page }) => {
  const siti = await callAs(page, 'owner@wirasta.test', '/api/cash-advances', {
    amount: 150000,
    reason: `Ongkos ${stamp()}`,
    employeeId: await employeeId(page, 'Siti Aminah'),
  });
  await openAs(page, 'owner@wirasta.test', `/kasbon/${siti.advance.id}`);
  const main = page.getByRole('main');
  await main.getByRole('button', { name: 'Tolak' }).click();
  const dialog = page.getByRole('dialog', { name: 'Tolak kasbon?' });
  const confirm = dialog.getByRole('button', { name: 'Tolak' });
  await dialog.getByPlaceholder('Minimal 3 huruf').fill(' ab ');
  await expect(confirm).toBeDisabled();
  await dialog.getByPlaceholder('Minimal 3 huruf').fill('Kasbon sebelumnya belum lunas');
  await confirm.click();
  await expect(page.getByText('Kasbon ditolak.')).toBeVisible();
  await expect(main.getByText('Kasbon sebelumnya belum lunas')).toBeVisible();
  await expect(main.getByRole('button', { name: 'Setujui' })).toHaveCount(0);
});

async function employeeId(page: Page, name: string): Promise<string> {
  const token = await serviceToken(page, 'owner@wirasta.test');
  const answer = await page.request.get(`${serviceOrigin}/api/employees`, { headers: { Authorization: `Bearer ${token}` } });
  const { employees } = (await answer.json()) as { employees: Array<{ id: string; displayName: string }> };
  return employees.find((e) => e.displayName === name)!.id;
}

test('the owner moves "Telat" to the absent list and clears an employee amount', { tag: '@desktop' }, async ({ page }) => {
  await openAs(page, 'owner@wirasta.test', '/payroll/bonus');
  const main = page.getByRole('main');
  const absent = main.getByRole('group', { name: 'Dihitung sebagai alpa' });
  const present = main.getByRole('group', { name: 'Dihitung sebagai masuk' });
  await expect(main.getByText('Hari kerja yang sudah lewat tanpa absen ikut dihitung alpa.')).toBeVisible();
  await absent.getByRole('button', { name: 'Telat' }).click();
  await expect(absent.getByRole('button', { name: 'Telat' })).toHaveAttribute('aria-pressed', 'true');
  await expect(present.getByRole('button', { name: 'Telat' })).toHaveAttribute('aria-pressed', 'false');
  const ruleSent = page.waitForRequest((r) => r.url().endsWith('/api/payroll/bonus/rule') && r.method() === 'PUT');
  await main.getByRole('button', { name: 'Simpan aturan' }).click();
  expect((await ruleSent).postDataJSON()).toMatchObject({ presentStatuses: ['present'], absentStatuses: ['absent', 'late'] });
  await expect(page.getByText('Aturan bonus disimpan.')).toBeVisible();

  const wahyu = main.getByLabel('Wahyu Hidayat');
  await expect(wahyu).toHaveValue('0');
  await wahyu.fill('');
  const amountSent = page.waitForRequest((r) => r.url().includes('/api/payroll/bonus/employees/') && r.method() === 'PUT');
  await main.getByRole('listitem').filter({ hasText: 'Wahyu Hidayat' }).getByRole('button', { name: 'Simpan' }).click();
  expect((await amountSent).postDataJSON()).toEqual({ amount: null });
  await expect(page.getByText('Bonus karyawan disimpan.')).toBeVisible();
  await expect(wahyu).toHaveValue('');
});

test('the finance desk sees pay settings without the bonus link and is sent away from the bonus', { tag: '@desktop' }, async ({ page }) => {
  await openAs(page, 'keuangan@wirasta.test', '/settings/payroll');
  const main = page.getByRole('main');
  await expect(page.getByRole('heading', { name: 'Aturan gaji' })).toBeVisible();
  await expect(main.getByRole('switch')).toHaveCount(0);
  await expect(main.getByRole('link', { name: 'Bonus kehadiran' })).toHaveCount(0);
  await page.goto('/payroll/bonus');
  await expect(page).toHaveURL(/\/payroll$/);
});
