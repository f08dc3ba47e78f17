import { expect, test } from './fixtures';
import { demoPassword, signIn, signOut } from './sign-in';

test('a new owner registers, creates the business, signs out and in again', async ({ page }, info) => {
  const stamp = `${Date.now()}${info.project.name}`;
  const email = `pemilik-${stamp}@wirasta.test`;
  const business = `Warung Sari ${stamp.slice(-5)}`;

  await page.goto('/register');
  await page.getByLabel('Nama', { exact: true }).fill('Sari Wulandari');
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Kata sandi', { exact: true }).fill('rahasia-sari-1');
  await page.getByRole('button', { name: 'Daftar' }).click();

  await expect(page).toHaveURL(/\/onboarding$/);
  await page.getByLabel('Nama usaha').fill(business);
  await page.getByRole('radio', { name: 'WITA — Makassar' }).click();
  await page.getByRole('button', { name: 'Buat usaha' }).click();

  await expect(page).toHaveURL(/\/$/);
  if (info.project.name === 'phone') await page.getByRole('link', { name: 'Lainnya' }).click();
  await expect(page.getByText(business).first()).toBeVisible();

  await signOut(page);
  await signIn(page, email, 'rahasia-sari-1');
  await expect(page).toHaveURL(/\/$/);
});

test('sign-in follows a safe redirect and ignores an unsafe one', async ({ page }) => {
  await signIn(page, 'owner@wirasta.test', demoPassword, '/login?redirect=%2Fkasbon');
  await expect(page).toHaveURL(/\/kasbon$/);
  await signOut(page);
  await signIn(page, 'owner@wirasta.test', demoPassword, '/login?redirect=%2F%2Fevil.example');
  await expect(page).toHaveURL('/');
});

test('a page asked for without a session opens after signing in', async ({ page }) => {
  await page.goto('/jobs/job-1');
  await expect(page).toHaveURL(/\/login\?redirect=%2Fjobs%2Fjob-1$/);
  await signIn(page, 'karyawan@wirasta.test', demoPassword, page.url());
  await expect(page).toHaveURL(/\/jobs\/job-1$/);
});

test('a disabled account lands on its own screen and can only sign out', async ({ page }) => {
  await signIn(page, 'nonaktif@wirasta.test', demoPassword, '/login?redirect=%2Fkasbon');
  await expect(page).toHaveURL(/\/disabled$/);
  await expect(page.getByRole('heading', { name: 'Akun dinonaktifkan' })).toBeVisible();
  await page.getByRole('button', { name: 'Keluar' }).click();
  await expect(page).toHaveURL(/\/login$/);
});

test('a wrong password is refused with the sign-in error text', async ({ page }) => {
  await signIn(page, 'kasir@wirasta.test', 'bukan-sandinya');
  await expect(page.getByText('Email atau kata sandi salah.')).toBeVisible();
  await expect(page).toHaveURL(/\/login$/);
  await expect(page.getByLabel('Email')).toHaveValue('kasir@wirasta.test');
});

test('the form refuses what it can check before sending', async ({ page }) => {
  await page.goto('/login');
  await page.getByLabel('Email').fill('   ');
  await page.getByLabel('Kata sandi', { exact: true }).fill('1234567');
  await page.getByRole('button', { name: 'Masuk', exact: true }).click();
  await expect(page.getByText('Email wajib diisi.')).toBeVisible();
  await expect(page.getByText('Kata sandi minimal 8 karakter.')).toBeVisible();
});

test('the session survives a reload', async ({ page }) => {
  await signIn(page, 'supervisor@wirasta.test');
  await expect(page).toHaveURL('/');
  await page.reload();
  await expect(page).toHaveURL('/');
  await page.goto('/login');
  await expect(page).toHaveURL('/');
});

test('a session handed over in the start-up address is taken on a loopback host', async ({ page, request }) => {
  const answer = await request.post('http://127.0.0.1:18787/api/auth/sign-in/email', {
    data: { email: 'owner@wirasta.test', password: demoPassword },
  });
  const token = answer.headers()['set-auth-token'];
  expect(token).toBeTruthy();
  await page.goto(`/kasbon#wrboot=${encodeURIComponent(token!)}&from=launcher`);
  await expect(page).toHaveURL(/\/kasbon$/);
  expect(await page.evaluate(() => window.location.hash)).toBe('');
});
