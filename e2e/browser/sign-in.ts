// Steps shared by the session specs.
import type { Page } from '@playwright/test';
import { expect } from './fixtures';

export const demoPassword = process.env.WIRASTA_DEMO_PASSWORD ?? 'wirasta123';

export async function signIn(page: Page, email: string, password = demoPassword, path = '/login') {
  await page.goto(path);
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Kata sandi', { exact: true }).fill(password);
  await page.getByRole('button', { name: 'Masuk', exact: true }).click();
}

export async function signOut(page: Page) {
  await page.goto('/lainnya');
  await page.getByRole('button', { name: 'Keluar' }).click();
  await expect(page).toHaveURL(/\/login$/);
}

const serviceOrigin = 'http://127.0.0.1:18787';

/**
 * A new owner with a business of their own, made through the service, for a
 * test that changes what the whole business shares (its roles, its name) and
 * so must not meet tests running beside it.
 */
export async function registerOwner(page: Page, label: string): Promise<{ email: string; password: string }> {
  const stamp = `${Date.now().toString(36)}${Math.random().toString(36).slice(2, 6)}`;
  const email = `${label}-${stamp}@wirasta.test`;
  const password = 'rahasia-uji-1';
  const signUp = await page.request.post(`${serviceOrigin}/api/auth/sign-up/email`, {
    data: { name: 'Pemilik Uji', email, password },
  });
  expect(signUp.ok()).toBe(true);
  const token = signUp.headers()['set-auth-token'];
  const business = await page.request.post(`${serviceOrigin}/api/organizations`, {
    headers: { Authorization: `Bearer ${token}` },
    data: { name: `Usaha Uji ${stamp}`, timezone: 'Asia/Jakarta' },
  });
  expect(business.ok()).toBe(true);
  return { email, password };
}
