// Counter payments: the cashier records from the desk's card and from the
// phone's form, the owner narrows, corrects and voids, an employee is sent
// away, and the wide rail splits list and detail. Each test records its own
// payments (notes and amounts of its own), so tests beside it only ever add
// small payments of theirs to the same day.
import type { Locator, Page } from '@playwright/test';
import { serviceNow } from '../service-clock';
import { expect, test } from './fixtures';
import { openSignedIn, serviceOrigin, serviceToken } from './sign-in';


async function openAs(page: Page, email: string, path = '/transaksi') {
  // The page's clock follows the service's, so "today" is the service's day.
  await page.clock.setSystemTime(new Date(serviceNow));
  await openSignedIn(page, email, path);
}

/** Records a payment as the demo cashier through the service; answers the transaction. */
async function recordAsCashier(page: Page, body: { paymentType: string; amount: number; note?: string }) {
  const token = await serviceToken(page, 'kasir@wirasta.test');
  const answer = await page.request.post(`${serviceOrigin}/api/transactions`, {
    headers: { Authorization: `Bearer ${token}` },
    data: body,
  });
  expect(answer.status()).toBe(201);
  return (await answer.json()).transaction as { id: string; number: string };
}

/** The figure card of the desk under `label`. */
function tile(scope: Locator, label: string): Locator {
  return scope.getByText(label, { exact: true }).locator('xpath=..');
}

/** The figure of a card as a number. */
async function tileFigure(card: Locator): Promise<number> {
  const text = (await card.locator('span').nth(1).textContent()) ?? '';
  return Number(text.replace(/\D/g, ''));
}

const stamp = () => `${Date.now().toString(36)}${Math.random().toString(36).slice(2, 5)}`;

test('cashier on the desk: a decimal amount is refused, a whole one saved from the card', { tag: '@desktop' }, async ({ page }) => {
  // The desk is the sidebar frame.
  await openAs(page, 'kasir@wirasta.test');
  const main = page.getByRole('main');
  const card = main.getByRole('region', { name: 'Catat transaksi' });
  const recorded = tile(main.locator('.grid-cols-2'), 'Tercatat');
  await expect(recorded).toBeVisible();
  const before = await tileFigure(recorded);

  const amount = card.getByLabel('Jumlah');
  const save = card.getByRole('button', { name: 'Simpan' });
  await expect(save).toBeDisabled();
  await amount.pressSequentially('1.500,5');
  await expect(amount).toHaveValue('1.500,5');
  await expect(card.getByText('Jumlah harus angka tanpa sen, minimal 1.')).toBeVisible();
  await expect(save).toBeDisabled();

  await amount.fill('');
  await amount.pressSequentially('1.500');
  await expect(card.getByText('Jumlah harus angka tanpa sen, minimal 1.')).toBeHidden();
  const note = `Kartu ${stamp()}`;
  await card.getByLabel('Catatan').fill(note);
  await card.getByRole('radio', { name: 'Non-tunai' }).click();
  await save.click();
  await expect(page.getByText('Transaksi dicatat.')).toBeVisible();
  // The card empties itself and stays.
  await expect(amount).toHaveValue('');
  await expect(card.getByLabel('Catatan')).toHaveValue('');
  await expect(card.getByRole('radio', { name: 'Tunai', exact: true })).toBeChecked();
  await expect.poll(() => tileFigure(recorded)).toBeGreaterThan(before);
  const row = main.getByRole('row').filter({ hasText: note });
  await expect(row).toContainText('Rp1.500');
  await expect(row).toContainText('Non-tunai');
});

test('owner narrows the list, corrects only the note and voids with a reason', { tag: '@desktop' }, async ({ page }) => {
  // The desk is the sidebar frame.
  const note = `Uji pemilik ${stamp()}`;
  // Large enough that payments other tests add meanwhile cannot hide the drop.
  const own = await recordAsCashier(page, { paymentType: 'cash', amount: 900_000_000, note });
  await openAs(page, 'owner@wirasta.test');
  const main = page.getByRole('main');
  const table = main.getByRole('table');
  const search = main.getByPlaceholder('Cari nomor atau catatan');
  const chips = main.getByRole('group', { name: 'Saring transaksi' });

  // Last month: the demo's month, its voided payments, one found by its number.
  await main.getByLabel('Periode').selectOption({ label: 'Bulan lalu' });
  await expect(tile(main.locator('.grid-cols-4'), 'Bulan lalu')).toBeVisible();
  await chips.getByRole('button', { name: 'Dibatalkan' }).click();
  const voidedRows = table.locator('tbody tr[data-status="voided"]');
  await expect(voidedRows.first()).toBeVisible();
  await expect(table.locator('tbody tr[data-status="posted"]')).toHaveCount(0);
  const number = (await voidedRows.first().getByRole('link').textContent())!;
  await search.fill(number.toLowerCase());
  await expect(table.locator('tbody tr')).toHaveCount(1);
  await search.fill('tidak ada yang begini');
  await expect(table.getByText('Tidak ada transaksi yang cocok.')).toBeVisible();

  // Today: the payment this test recorded.
  await search.fill('');
  await chips.getByRole('button', { name: 'Semua' }).click();
  await main.getByLabel('Periode').selectOption({ label: 'Hari ini' });
  const todayTile = tile(main.locator('.grid-cols-4'), 'Hari ini');
  await expect(table.getByRole('link', { name: own.number })).toBeVisible();
  const totalBefore = await tileFigure(todayTile);
  expect(totalBefore).toBeGreaterThanOrEqual(900_000_000);
  await table.getByRole('link', { name: own.number }).click();
  await expect(page).toHaveURL(new RegExp(`/transaksi/${own.id}$`));

  // A correction of the note alone.
  await main.getByRole('button', { name: 'Ubah' }).click();
  const edit = page.getByRole('dialog', { name: 'Ubah transaksi' });
  await expect(edit.getByLabel('Jumlah')).toHaveValue('900.000.000');
  await edit.getByLabel('Catatan').fill(`${note} dikoreksi`);
  await edit.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.getByText('Transaksi disimpan.')).toBeVisible();
  await expect(edit).toBeHidden();
  await expect(main.getByText(`${note} dikoreksi`)).toBeVisible();
  await expect(main.getByText('Rp900.000.000')).toBeVisible();

  // The void, with its reason.
  await main.getByRole('button', { name: 'Batalkan transaksi' }).click();
  const confirm = page.getByRole('dialog', { name: 'Batalkan transaksi?' });
  const reason = confirm.getByLabel('Alasan pembatalan');
  const go = confirm.getByRole('button', { name: 'Batalkan transaksi' });
  await reason.fill('  ab  ');
  await expect(go).toBeDisabled();
  await reason.fill('Salah input uji');
  await go.click();
  await expect(page.getByText('Transaksi dibatalkan.')).toBeVisible();
  await expect(main.getByText('Dibatalkan', { exact: true }).first()).toBeVisible();
  await expect(main.getByText('Salah input uji')).toBeVisible();
  await expect(main.getByRole('button', { name: 'Ubah' })).toBeHidden();

  // Still listed, greyed, and out of the totals.
  await page.goto('/transaksi');
  const row = table.locator('tbody tr').filter({ hasText: own.number });
  await expect(row).toHaveAttribute('data-status', 'voided');
  await expect(row.getByRole('link', { name: own.number })).toHaveClass(/line-through/);
  await expect.poll(() => tileFigure(todayTile)).toBeLessThan(totalBefore - 800_000_000);
});

test('cashier on the phone saves through the form and lands on the new transaction', { tag: '@phone' }, async ({ page }) => {
  await openAs(page, 'kasir@wirasta.test', '/transaksi/new');
  const main = page.getByRole('main');
  await main.getByRole('radio', { name: 'Panjar' }).click();
  await main.getByLabel('Jumlah').pressSequentially('75000');
  await expect(main.getByLabel('Jumlah')).toHaveValue('75.000');
  const note = `DP telepon ${stamp()}`;
  await main.getByLabel('Catatan').fill(note);
  await main.getByRole('button', { name: 'Simpan' }).click();
  await expect(page.getByText('Transaksi dicatat.')).toBeVisible();
  await expect(page).toHaveURL(/\/transaksi\/[0-9a-f]+$/);
  await expect(main.getByText('Rp75.000')).toBeVisible();
  await expect(main.getByText(note)).toBeVisible();
  await expect(main.getByText('Panjar')).toBeVisible();

  // Back on the list it is among today's rows.
  await page.goto('/transaksi');
  await expect(main.getByRole('link', { name: /^Rp75\.000/ }).first()).toBeVisible();
});

test('an employee without the module is sent away from /transaksi', async ({ page }) => {
  await openAs(page, 'karyawan@wirasta.test');
  await expect(page).not.toHaveURL(/\/transaksi/);
});

test('wide rail: the list beside the form, a transaction beside the list', { tag: '@desktop' }, async ({ page }) => {
  const own = await recordAsCashier(page, { paymentType: 'non_cash', amount: 42_000, note: `Rel ${stamp()}` });
  await page.setViewportSize({ width: 1100, height: 800 });
  await openAs(page, 'kasir@wirasta.test');
  const pane = page.getByRole('complementary', { name: 'Catat transaksi' });
  await expect(pane.getByLabel('Jumlah')).toBeVisible();
  await page.getByRole('link', { name: new RegExp(own.number) }).click();
  await expect(page).toHaveURL(new RegExp(`/transaksi/${own.id}$`));
  const detail = page.getByRole('complementary', { name: 'Detail transaksi' });
  await expect(detail.getByText('Rp42.000')).toBeVisible();
  await detail.getByRole('link', { name: 'Tutup detail' }).click();
  await expect(page).toHaveURL(/\/transaksi$/);
  await expect(pane.getByLabel('Jumlah')).toBeVisible();
});
