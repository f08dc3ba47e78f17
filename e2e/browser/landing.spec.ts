import { expect, test } from './fixtures';
import { signIn } from './sign-in';

const landings: ReadonlyArray<readonly [string, string]> = [
  ['owner@wirasta.test', '/'],
  ['supervisor@wirasta.test', '/'],
  ['kasir@wirasta.test', '/'],
  ['karyawan@wirasta.test', '/'],
  ['tanpa-karyawan@wirasta.test', '/'],
  ['operator-admin@wirasta.test', '/'],
  ['tanpa-modul@wirasta.test', '/profile'],
  ['operator@wirasta.test', '/platform'],
  ['baru@wirasta.test', '/onboarding'],
  ['nonaktif@wirasta.test', '/disabled'],
];

for (const [email, path] of landings) {
  test(`${email} lands on ${path}`, async ({ page }) => {
    await signIn(page, email);
    await expect(page).toHaveURL((url) => url.pathname === path);
  });
}

test('a principal without modules is sent to /profile from every gated area', async ({ page }) => {
  await signIn(page, 'tanpa-modul@wirasta.test');
  await expect(page).toHaveURL(/\/profile$/);
  for (const path of ['/roles', '/kasbon', '/attendance', '/settings/payroll']) {
    await page.goto(path);
    await expect(page).toHaveURL(/\/profile$/);
  }
});
