import { describe, expect, it } from 'vitest';
import { principal } from '../frame/test-principals';
import { resetErrorText, signInErrorText, signUpErrorText } from './auth-errors';
import { destinationAfterSignIn, entryPath, isSafeRedirect } from './entry-path';
import { organizationSchema, signInSchema, signUpSchema } from './form-schemas';

describe('safe redirect', () => {
  it.each([
    ['/kasbon', true],
    ['/jobs/abc?from=team', true],
    ['/', true],
    ['//evil.example', false],
    ['https://evil.example', false],
    ['/x?next=https://evil.example', false],
    ['/\\evil.example', false],
    ['/jobs\n', false],
    ['/jobs\u0000', false],
    ['/jobs\u007f', false],
    ['kasbon', false],
    ['', false],
    [undefined, false],
    [42, false],
  ])('%j → %s', (value, safe) => {
    expect(isSafeRedirect(value)).toBe(safe);
  });
});

describe('entry path and destination after sign-in', () => {
  const working = principal();
  const disabled = principal({ disabled: true });
  const newOwner = principal({ activeOrganizationId: null, memberships: [] });
  const operator = principal({ activeOrganizationId: null, memberships: [], platformOwner: true });
  const disabledOperator = principal({ disabled: true, platformOwner: true, activeOrganizationId: null });

  it.each([
    ['disabled', disabled, '/disabled'],
    ['disabled operator', disabledOperator, '/disabled'],
    ['working', working, '/'],
    ['operator without organization', operator, '/platform'],
    ['new owner', newOwner, '/onboarding'],
  ])('entry path of %s', (_name, me, expected) => {
    expect(entryPath(me)).toBe(expected);
  });

  it.each([
    ['working, safe redirect', working, '/kasbon', '/kasbon'],
    ['working, protocol-relative redirect', working, '//evil.example', '/'],
    ['working, no redirect', working, undefined, '/'],
    ['disabled with redirect', disabled, '/kasbon', '/disabled'],
    ['new owner with redirect', newOwner, '/kasbon', '/onboarding'],
    ['operator with redirect', operator, '/kasbon', '/platform'],
  ])('%s', (_name, me, redirect, expected) => {
    expect(destinationAfterSignIn(me, redirect)).toBe(expected);
  });
});

describe('auth error texts', () => {
  const rate = 'Terlalu banyak percobaan. Tunggu sebentar, lalu coba lagi.';
  const unreachable = 'Tidak bisa terhubung ke server. Coba lagi.';
  it.each([
    [signInErrorText, 429, 'INVALID_EMAIL_OR_PASSWORD', rate],
    [signInErrorText, 400, 'rate_limited', rate],
    [signInErrorText, 403, 'TOO_MANY_REQUESTS', rate],
    [signInErrorText, 403, 'invalid_origin', unreachable],
    [signInErrorText, 400, 'BAD_REQUEST', unreachable],
    [signInErrorText, 401, 'INVALID_EMAIL_OR_PASSWORD', 'Email atau kata sandi salah.'],
    [signInErrorText, 500, '', 'Email atau kata sandi salah.'],
    [signUpErrorText, 429, 'USER_ALREADY_EXISTS', rate],
    [signUpErrorText, 422, 'user_already_exists', 'Email ini sudah terdaftar. Masuk, atau pakai email lain.'],
    [signUpErrorText, 422, 'USER_ALREADY_EXISTS_USE_ANOTHER_EMAIL', 'Email ini sudah terdaftar. Masuk, atau pakai email lain.'],
    [signUpErrorText, 400, 'INVALID_EMAIL', 'Format email tidak valid.'],
    [signUpErrorText, 400, 'PASSWORD_TOO_SHORT', 'Kata sandi minimal 8 karakter.'],
    [signUpErrorText, 403, 'INVALID_ORIGIN', unreachable],
    [signUpErrorText, 500, 'INTERNAL', 'Tidak bisa mendaftar. Coba lagi.'],
    [resetErrorText, 429, '', rate],
    [resetErrorText, 400, 'INVALID_EMAIL', unreachable],
  ])('%o answers %i %j with %j', (textOf, status, code, expected) => {
    expect(textOf({ ok: false, status, code })).toBe(expected);
  });
});

describe('form rules', () => {
  function firstErrors(result: { success: boolean; error?: { issues: { path: PropertyKey[]; message: string }[] } }) {
    const messages: Record<string, string> = {};
    for (const issue of result.error?.issues ?? []) messages[String(issue.path[0])] ??= issue.message;
    return messages;
  }

  it.each([
    [signInSchema, { email: '   ', password: '12345678' }, { email: 'Email wajib diisi.' }],
    [signInSchema, { email: 'sari@', password: '12345678' }, { email: 'Format email tidak valid.' }],
    [signInSchema, { email: ' sari@usaha.id ', password: '1234567' }, { password: 'Kata sandi minimal 8 karakter.' }],
    [signInSchema, { email: 'sari@usaha.id', password: '        ' }, {}],
    [signUpSchema, { name: ' S ', email: 'sari@usaha.id', password: '12345678' }, { name: 'Nama minimal 2 huruf.' }],
    [organizationSchema, { name: ' B ', timezone: 'Asia/Jakarta' }, { name: 'Nama usaha minimal 2 huruf.' }],
    [organizationSchema, { name: 'Bengkel', timezone: 'Asia/Tokyo' }, { timezone: expect.any(String) }],
  ])('%#: %j', (schema, values, expected) => {
    expect(firstErrors(schema.safeParse(values))).toEqual(expected);
  });
});
