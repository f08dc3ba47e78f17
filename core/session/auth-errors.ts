// The toast text for a failed auth call. Codes are compared in upper case.
import type { AuthResult } from '../auth-client';
import { t } from '../catalogue/translate';

type Failure = Extract<AuthResult, { ok: false }>;

function normalized(failure: Failure): string {
  return failure.code.toUpperCase();
}

function isRateLimited(failure: Failure): boolean {
  const code = normalized(failure);
  return failure.status === 429 || code === 'RATE_LIMITED' || code === 'TOO_MANY_REQUESTS';
}

function isOriginRefused(failure: Failure): boolean {
  const code = normalized(failure);
  return code === 'BAD_REQUEST' || code === 'INVALID_ORIGIN';
}

export function signInErrorText(failure: Failure): string {
  if (isRateLimited(failure)) return t('auth.errors.rateLimited');
  if (isOriginRefused(failure)) return t('auth.errors.unreachable');
  return t('auth.errors.wrongCredentials');
}

export function signUpErrorText(failure: Failure): string {
  if (isRateLimited(failure)) return t('auth.errors.rateLimited');
  switch (normalized(failure)) {
    case 'USER_ALREADY_EXISTS':
    case 'USER_ALREADY_EXISTS_USE_ANOTHER_EMAIL':
      return t('auth.errors.alreadyRegistered');
    case 'INVALID_EMAIL':
      return t('auth.errors.emailInvalid');
    case 'PASSWORD_TOO_SHORT':
      return t('auth.errors.passwordTooShort');
  }
  if (isOriginRefused(failure)) return t('auth.errors.unreachable');
  return t('auth.errors.signUpFailed');
}

export function resetErrorText(failure: Failure): string {
  return isRateLimited(failure) ? t('auth.errors.rateLimited') : t('auth.errors.unreachable');
}
