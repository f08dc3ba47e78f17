// Field rules of the session forms, checked before anything is sent.
import { z } from 'zod';
import { t } from '../catalogue/translate';

const email = z
  .string()
  .trim()
  .min(1, t('auth.errors.emailRequired'))
  .pipe(z.email(t('auth.errors.emailInvalid')));

// Passwords are taken exactly as typed.
const password = z.string().min(8, t('auth.errors.passwordTooShort'));

export const signInSchema = z.object({ email, password });
export const signUpSchema = z.object({
  name: z.string().trim().min(2, t('auth.errors.nameTooShort')),
  email,
  password,
});
export const resetSchema = z.object({ email });

export const timezones = ['Asia/Jakarta', 'Asia/Makassar', 'Asia/Jayapura'] as const;
export const organizationSchema = z.object({
  name: z.string().trim().min(2, t('onboarding.nameTooShort')),
  timezone: z.enum(timezones),
});
