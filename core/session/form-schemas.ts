// Field rules of the session forms, checked before anything is sent.
import { z } from 'zod/mini';
import { t } from '../catalogue/translate';

const email = z.pipe(
  z.string().check(z.trim(), z.minLength(1, t('auth.errors.emailRequired'))),
  z.email(t('auth.errors.emailInvalid')),
);

// Passwords are taken exactly as typed.
const password = z.string().check(z.minLength(8, t('auth.errors.passwordTooShort')));

export const signInSchema = z.object({ email, password });
export const signUpSchema = z.object({
  name: z.string().check(z.trim(), z.minLength(2, t('auth.errors.nameTooShort'))),
  email,
  password,
});
export const resetSchema = z.object({ email });

export const timezones = ['Asia/Jakarta', 'Asia/Makassar', 'Asia/Jayapura'] as const;
export const organizationSchema = z.object({
  name: z.string().check(z.trim(), z.minLength(2, t('onboarding.nameTooShort'))),
  timezone: z.enum(timezones),
});
