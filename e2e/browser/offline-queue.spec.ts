// The offline attendance queue on the phone build, with the browser's own
// IndexedDB: clock actions that cannot reach the service wait on the device
// as cards, belong to the person who made them, and are sent in order once
// the network returns. Rudi (Jakarta, no selfie needed) is clocked by no
// other test; the refusal tests answer from the page, so Rina's day stays untouched.
import { request, type Page, type Route } from '@playwright/test';
import { serviceNow } from '../service-clock';
import { expect, test } from './fixtures';
import { installPhoneHost, phoneHostCalls } from './phone-host';
import { demoPassword, openSignedIn, signOut } from './sign-in';

const service = 'http://127.0.0.1:18787';
const jakartaPin = { latitude: -6.2146, longitude: 106.9003, accuracy: 8 };
const rudi = 'kepala-mekanik@wirasta.test';

async function openAttendance(page: Page, email: string) {
  await openSignedIn(page, email, '/attendance');
  const card = page.getByRole('region', { name: 'Absen' });
  // The day has loaded once a pill shows.
  await expect(card.getByText(/^(Belum|Menunggu|Hadir|Telat)$/)).toBeVisible();
  return card;
}

/** Answers a request from the page itself, as the service would (cross-origin, JSON error body). */
function answer(route: Route, status: number, message: string) {
  return route.fulfill({
    status,
    contentType: 'application/json',
    headers: {
      'access-control-allow-origin': route.request().headers()['origin'] ?? '*',
      'access-control-expose-headers': 'set-auth-token',
    },
    body: JSON.stringify({ error: { code: status >= 500 ? 'INTERNAL' : 'CLOCK_REFUSED', message } }),
  });
}

const queueCards = (page: Page) => page.getByRole('listitem').filter({ hasText: 'dikirim otomatis saat online.' });

async function todayOf(email: string) {
  const api = await request.newContext({ baseURL: service });
  try {
    const signedIn = await api.post('/api/auth/sign-in/email', { data: { email, password: demoPassword } });
    expect(signedIn.ok()).toBe(true);
    const headers = { Authorization: `Bearer ${signedIn.headers()['set-auth-token']}` };
    return (await (await api.get('/api/attendance/today', { headers })).json()) as {
      record: { clockInAt: string; clockOutAt: string | null; clockInFlags: string[]; clockOutFlags: string[] } | null;
    };
  } finally {
    await api.dispose();
  }
}

// Clocking needs the phone build.
test.beforeEach(async ({ page }) => {
  await installPhoneHost(page, { position: jakartaPin });
  await page.clock.setSystemTime(new Date(serviceNow));
});

test('phone: actions without a network wait as cards of their own person and reach the service once, in order', { tag: '@phone' }, async ({
  page,
  context,
}) => {
  // Three people's screens, each checked for accessibility in both themes.
  test.slow();
  const answers: string[] = [];
  page.on('response', (r) => {
    const path = r.url().replace(service, '');
    if (path === '/api/attendance/clock-in' || path === '/api/attendance/clock-out') answers.push(`${path.slice(16)} ${r.status()}`);
  });
  // The service is out of order for clock-ins: the action is queued, not lost.
  await page.route(`${service}/api/attendance/clock-in`, (route) => answer(route, 500, 'Server sedang gangguan'));
  let card = await openAttendance(page, rudi);
  await card.getByRole('button', { name: 'Absen masuk' }).click();
  await expect(page.getByText('Absen masuk diantrian luring.')).toBeVisible();
  await expect(queueCards(page)).toHaveCount(1);
  await expect(queueCards(page).first()).toContainText('Menunggu sinyal');
  await expect(queueCards(page).first()).toContainText(/Absen masuk \d\d:\d\d dikirim otomatis saat online\./);
  await expect(card.getByText('Menunggu', { exact: true })).toBeVisible();
  // Only a clock-in the service accepted asks for the notification permission.
  expect(await phoneHostCalls(page)).not.toContain('plugin:notification|request_permission');

  // Another person on the same phone sees none of it.
  await signOut(page);
  await openAttendance(page, 'karyawan@wirasta.test');
  await expect(queueCards(page)).toHaveCount(0);
  await signOut(page);

  // Back as Rudi: the queued clock-in is tried again (still refused by the fault) and waits.
  card = await openAttendance(page, rudi);
  await expect(queueCards(page)).toHaveCount(1);
  await expect(queueCards(page).first()).toContainText('Server sedang gangguan');
  await context.setOffline(true);
  await card.getByRole('button', { name: 'Absen pulang' }).click();
  await expect(page.getByText('Tidak ada sinyal. Selfie tetap diambil, dikirim nanti.')).toBeVisible();
  const sheet = page.getByRole('dialog', { name: 'Absen pulang' });
  await sheet.getByRole('button', { name: 'Ambil foto' }).click();
  await sheet.getByRole('button', { name: 'Kirim' }).click();
  await expect(page.getByText('Absen pulang diantrian luring.')).toBeVisible();
  await expect(queueCards(page)).toHaveCount(2);
  await expect(queueCards(page).nth(1)).toContainText(/Absen pulang \d\d:\d\d dikirim otomatis saat online\./);
  await expect(card.getByText('Ada absen pulang di antrian.')).toBeVisible();

  // The network returns: the clock-in goes first, then the clock-out reaches
  // the service, but its answer is lost on the way back to the phone.
  await page.unroute(`${service}/api/attendance/clock-in`);
  const clockOutReached = new Promise<number>((resolve) => {
    void page.route(`${service}/api/attendance/clock-out`, async (route) => {
      resolve((await route.fetch()).status());
      await route.abort('connectionreset');
    });
  });
  await context.setOffline(false);
  expect(await clockOutReached).toBe(200);
  // To the phone it was a network failure: the clock-out waits for the next replay.
  await expect(queueCards(page)).toHaveCount(1);
  await expect(queueCards(page).first()).toContainText('Menunggu sinyal');

  // After a reload it is sent again under its key: the service already holds
  // it (409), so the entry goes without a second clock-out.
  await page.unroute(`${service}/api/attendance/clock-out`);
  const repeated = page.waitForResponse((r) => r.url().endsWith('/api/attendance/clock-out'));
  await page.reload();
  expect((await repeated).status()).toBe(409);
  await expect(queueCards(page)).toHaveCount(0);
  card = page.getByRole('region', { name: 'Absen' });
  await expect(card.getByText('Ada absen pulang di antrian.')).toHaveCount(0);
  await expect(page.getByRole('region', { name: 'Minggu ini' }).getByText('Dikirim saat offline').first()).toBeVisible();

  // What the phone heard: the fault at the press, at the return and ahead of
  // the clock-out (the page's route answers even offline), the clock-in, then
  // (the first answer lost) the repeated clock-out.
  expect(answers).toEqual(['clock-in 500', 'clock-in 500', 'clock-in 500', 'clock-in 200', 'clock-out 409']);
  const { record } = await todayOf(rudi);
  expect(record?.clockOutAt).not.toBeNull();
  expect(record?.clockInFlags).toContain('OFFLINE_SUBMISSION');
  expect(record?.clockOutFlags).toContain('OFFLINE_SUBMISSION');
  expect(record?.clockOutFlags).not.toContain('DUPLICATE_ATTEMPT');
});

test('phone: a refused clock action is neither queued nor lost silently', { tag: '@phone' }, async ({ page }) => {
  // Rina's verdict cannot be read (a refusal that is no network failure), then her clock-in itself is refused.
  await page.route(`${service}/api/attendance/preview*`, (route) => answer(route, 403, 'Akses ditolak'));
  const card = await openAttendance(page, 'kasir@wirasta.test');
  await card.getByRole('button', { name: 'Absen masuk' }).click();
  await expect(page.getByText('Akses ditolak')).toBeVisible();
  await expect(page.getByRole('dialog')).toHaveCount(0);

  await page.unroute(`${service}/api/attendance/preview*`);
  await page.route(`${service}/api/attendance/clock-in`, (route) => answer(route, 422, 'Terlalu awal'));
  await card.getByRole('button', { name: 'Absen masuk' }).click();
  await expect(page.getByText('Terlalu awal')).toBeVisible();
  await expect(queueCards(page)).toHaveCount(0);
  await expect(card.getByRole('button', { name: 'Absen masuk' })).toBeEnabled();
});

test('phone: a queued action is sent again from its card under its own key, or thrown away', { tag: '@phone' }, async ({ page }) => {
  // Every clock-in of Rina is answered by the page, so her day at the service stays untouched.
  const keys: string[] = [];
  let refusal: string | null = null;
  await page.route(`${service}/api/attendance/clock-in`, (route) => {
    keys.push(/name="idempotencyKey"\r\n\r\n([0-9a-f-]+)/.exec(route.request().postData() ?? '')?.[1] ?? '');
    return refusal ? answer(route, 422, refusal) : answer(route, 503, 'Server sedang gangguan');
  });
  const card = await openAttendance(page, 'kasir@wirasta.test');
  await card.getByRole('button', { name: 'Absen masuk' }).click();
  await expect(page.getByText('Absen masuk diantrian luring.')).toBeVisible();

  // The replay on the next opening meets a refusal: the entry fails and blocks a new clock-in.
  refusal = 'Di luar area cabang';
  await page.reload();
  const queued = queueCards(page);
  await expect(queued.first()).toContainText('Gagal dikirim');
  await expect(queued.first()).toContainText('Di luar area cabang');
  await expect(card.getByText('Ada absen masuk di antrian. Kirim ulang atau buang dulu.')).toBeVisible();
  await expect(card.getByRole('button', { name: 'Absen masuk' })).toBeDisabled();

  // "Kirim ulang" takes a new reading; the action of today keeps its key and, the fault back, waits again.
  refusal = null;
  await queued.first().getByRole('button', { name: 'Kirim ulang' }).click();
  await expect(page.getByText('Ambil GPS dan foto baru untuk kirim ulang.')).toBeVisible();
  await expect(page.getByText('Absen masuk diantrian luring.')).toBeVisible();
  await expect(queued.first()).toContainText('Menunggu sinyal');
  await expect(queued.first()).not.toContainText('Di luar area cabang');
  expect(keys).toHaveLength(3);
  expect(new Set(keys).size).toBe(1);

  await queued.first().getByRole('button', { name: 'Buang' }).click();
  await expect(queued).toHaveCount(0);
  await expect(card.getByText('Belum', { exact: true })).toBeVisible();
  await expect(card.getByRole('button', { name: 'Absen masuk' })).toBeEnabled();
});
