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
