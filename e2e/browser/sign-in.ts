// Steps shared by the session specs.
import type { Page } from '@playwright/test';
import { serializeTokenRecord, tokenStorageKey } from '../../core/token-record';
import { expect } from './fixtures';

export const demoPassword = process.env.WIRASTA_DEMO_PASSWORD ?? 'wirasta123';

export const serviceOrigin = 'http://127.0.0.1:18787';

export async function signIn(page: Page, email: string, password = demoPassword, path = '/login') {
  await page.goto(path);
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Kata sandi', { exact: true }).fill(password);
  await page.getByRole('button', { name: 'Masuk', exact: true }).click();
}

/** A session token for `email`, signed in at the service directly. */
export async function serviceToken(page: Page, email: string, password = demoPassword): Promise<string> {
  const answer = await page.request.post(`${serviceOrigin}/api/auth/sign-in/email`, { data: { email, password } });
  expect(answer.ok(), `sign-in of ${email}: ${answer.status()}`).toBe(true);
  const token = answer.headers()['set-auth-token'];
  expect(token, `sign-in of ${email} gave no token`).toBeTruthy();
  return token!;
}

/**
 * Opens `path` already signed in as `email`, without the sign-in form: the
 * session comes from the service and is put in the page's storage before the
 * interface starts, as a returning user's would be. For tests about something
 * other than signing in (the form has tests of its own), it spares each one
 * the sign-in screen and the landing screen on the way to its own.
 */
export async function openSignedIn(page: Page, email: string, path = '/', password = demoPassword) {
  const token = await serviceToken(page, email, password);
  // Init scripts run on every document the page loads; this one stores the
  // session once only, so that a test that signs out stays signed out.
  await page.addInitScript(
    ([key, record, done]) => {
      try {
        if (sessionStorage.getItem(done)) return;
        sessionStorage.setItem(done, '1');
        localStorage.setItem(key, record);
      } catch {
        // A document without storage of its own (about:blank).
      }
    },
    [tokenStorageKey, serializeTokenRecord(token), `e2e-session-stored-${token.slice(0, 12)}`] as const,
  );
  await page.goto(path);
  await expect(page).not.toHaveURL(/\/login/);
}

export async function signOut(page: Page) {
  await page.goto('/lainnya');
  await page.getByRole('button', { name: 'Keluar' }).click();
  await expect(page).toHaveURL(/\/login$/);
}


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
