// Pictures of the session screens in both themes, for looking at by eye
// (test-results/screens/); each also checks that its screen came up.
import { join } from 'node:path';
import { expect, test } from './fixtures';
import { signIn } from './sign-in';

const shots = [
  { name: 'login', path: '/login', heading: null, email: null },
  { name: 'register', path: '/register', heading: /Buat akun|Daftar usaha/, email: null },
  { name: 'forgot-password', path: '/forgot-password', heading: 'Atur ulang kata sandi', email: null },
  { name: 'onboarding', path: '/onboarding', heading: 'Buat usaha', email: 'baru@wirasta.test' },
  { name: 'disabled', path: '/disabled', heading: 'Akun dinonaktifkan', email: 'nonaktif@wirasta.test' },
] as const;

for (const scheme of ['light', 'dark'] as const) {
  for (const shot of shots) {
    test(`${shot.name} in ${scheme}`, async ({ page }, info) => {
      await page.emulateMedia({ colorScheme: scheme });
      // The signed-in screens are where these accounts land.
      if (shot.email) await signIn(page, shot.email);
      else await page.goto(shot.path);
      await expect(page).toHaveURL((url) => url.pathname === shot.path);
      if (shot.heading) await expect(page.getByRole('heading', { name: shot.heading })).toBeVisible();
      else await expect(page.getByRole('button', { name: 'Masuk', exact: true })).toBeVisible();
      await page.evaluate(() => document.fonts.ready);
      await page.waitForFunction(() => [...document.images].every((image) => image.complete));
      const file = `${info.project.name}-${scheme}-${shot.name}.png`;
      await page.screenshot({ path: join(info.project.outputDir, '..', 'screens', file) });
    });
  }
}
