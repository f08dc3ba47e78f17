import { createMemoryHistory, RouterProvider } from '@tanstack/react-router';
import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { principal } from '../core/frame/test-principals';
import type { Me } from '../core/me';
import { queryClient } from '../core/query-client';
import { tokenStore } from '../core/token-store';
import { createAppRouter } from './router';

const allModules = [
  'home', 'attendance', 'attendance_review', 'employees', 'jobs', 'cash_advance', 'payroll',
  'transactions', 'reports', 'roles', 'branches', 'settings', 'audit', 'profile',
];
const owner = principal({
  role: { slug: 'admin', name: 'Owner' },
  modules: allModules,
  permissions: ['organization.manage', 'role.manage', 'settings.manage'],
});
const employee = principal({ modules: ['home', 'attendance', 'jobs', 'cash_advance', 'payroll', 'profile'] });
const noModules = principal({ modules: [], permissions: [] });
const operator = principal({ platformOwner: true, activeOrganizationId: null, memberships: [], role: null });

/** The service as the guards see it: GET /api/me answers with `me`, or with `meStatus`. */
let service: { me?: Me; meStatus?: number; meCalls: number };

function json(status: number, body: unknown, headers: Record<string, string> = {}) {
  return new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json', ...headers } });
}

// The frames measure their header with it; jsdom has none.
beforeAll(() => {
  vi.stubGlobal(
    'ResizeObserver',
    class {
      observe() {}
      unobserve() {}
      disconnect() {}
    },
  );
});

beforeEach(() => {
  service = { meCalls: 0 };
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string) => {
      const path = new URL(url, 'http://host').pathname;
      if (path === '/api/me') {
        service.meCalls += 1;
        if (service.meStatus) return json(service.meStatus, { error: { code: 'X', message: 'gagal' } });
        return service.me ? json(200, service.me) : json(401, { error: { code: 'UNAUTHORIZED', message: 'Masuk dulu.' } });
      }
      if (path === '/api/auth/sign-in/email') return json(200, {}, { 'set-auth-token': 'fresh' });
      throw new TypeError('Failed to fetch');
    }),
  );
});

afterEach(() => {
  cleanup();
  vi.mocked(fetch).mockReset();
  tokenStore.clearToken();
  queryClient.clear();
});

function signedInAs(me: Me) {
  tokenStore.setToken('tok');
  service.me = me;
}

async function open(path: string) {
  const history = createMemoryHistory({ initialEntries: [path] });
  const router = createAppRouter(queryClient, history);
  render(<RouterProvider router={router} />);
  await act(() => router.load());
  return { router, history };
}

const here = (history: ReturnType<typeof createMemoryHistory>) => history.location.pathname + history.location.search;

describe('signed-in guard', () => {
  it('sends a visitor without a token to sign in and back to the page afterwards', async () => {
    const { history } = await open('/attendance/r1?from=review');
    await waitFor(() => expect(here(history)).toBe('/login?redirect=%2Fattendance%2Fr1%3Ffrom%3Dreview'), { timeout: 5000 });
    service.me = employee;
    const user = userEvent.setup();
    await user.type(await screen.findByLabelText('Email'), 'budi@wirasta.test');
    await user.type(screen.getByLabelText('Kata sandi'), 'wirasta123');
    await user.click(screen.getByRole('button', { name: 'Masuk' }));
    await waitFor(() => expect(here(history)).toBe('/attendance/r1?from=review'), { timeout: 5000 });
  }, 20_000);

  it('clears the token on a 401 while loading the principal and keeps the return path', async () => {
    tokenStore.setToken('expired');
    const { history } = await open('/kasbon?x=1');
    await waitFor(() => expect(here(history)).toBe('/login?redirect=%2Fkasbon%3Fx%3D1'));
    expect(tokenStore.getToken()).toBeNull();
  });

  it('shows the route error screen when the principal cannot be loaded, and "Coba lagi" runs the guard again', async () => {
    signedInAs(employee);
    service.meStatus = 503;
    const { history } = await open('/payroll');
    expect(await screen.findByText('Terjadi kesalahan', {}, { timeout: 3000 })).toBeInTheDocument();
    service.meStatus = undefined;
    await userEvent.setup().click(screen.getByRole('button', { name: 'Coba lagi' }));
    expect((await screen.findAllByRole('heading', { name: 'Gaji' }, { timeout: 3000 })).length).toBeGreaterThan(0);
    expect(here(history)).toBe('/payroll');
  });

  it.each([
    ['a disabled account', principal({ disabled: true }), '/disabled'],
    ['a new owner', principal({ activeOrganizationId: null, memberships: [] }), '/onboarding'],
    ['an operator without organization', operator, '/platform'],
  ])('sends %s to its entry path', async (_name, me, expected) => {
    signedInAs(me);
    const { history } = await open('/kasbon');
    await waitFor(() => expect(history.location.pathname).toBe(expected));
  });
});

describe('gates and redirects', () => {
  it.each([
    ['/roles without module roles', employee, '/roles', '/'],
    ['/roles without module roles nor home', principal({ modules: ['reports'] }), '/roles/r1', '/laporan'],
    ['/payroll/bonus without settings.manage', principal({ modules: allModules, permissions: ['organization.manage'] }), '/payroll/bonus', '/payroll'],
    ['/payroll/bonus without settings.manage nor payroll', principal({ modules: ['home'] }), '/payroll/bonus', '/'],
    ['an owner at exactly /attendance', owner, '/attendance', '/'],
    ['an owner below /attendance', owner, '/attendance/review', '/attendance/review'],
    ['/settings', owner, '/settings', '/lainnya'],
    ['/settings/payroll without access', employee, '/settings/payroll', '/'],
    ['/preview', owner, '/preview?form=1', '/'],
    ['/asisten-ai for an operator who owns a business', { ...owner, platformOwner: true }, '/asisten-ai', '/'],
    ['an unknown address', owner, '/nowhere', '/'],
  ])('%s', async (_name, me, path, expected) => {
    signedInAs(me);
    const { history } = await open(path);
    await waitFor(() => expect(history.location.pathname).toBe(expected));
  });

  it.each(['/', '/attendance', '/attendance/r1', '/employees', '/jobs/j1', '/kasbon/new', '/transaksi', '/laporan', '/roles', '/branches/b1', '/audit', '/payroll', '/settings/payroll', '/asisten-ai'])(
    'a principal without modules lands on /profile from %s',
    async (path) => {
      signedInAs(noModules);
      const { history } = await open(path);
      await waitFor(() => expect(history.location.pathname).toBe('/profile'));
    },
  );

  it('replaces the hours address with the branch page', async () => {
    signedInAs(owner);
    const { router, history } = await open('/');
    await act(() => router.navigate({ href: '/branches/b1/hours' }));
    await waitFor(() => expect(history.location.pathname).toBe('/branches/b1'));
    act(() => history.back());
    await waitFor(() => expect(history.location.pathname).toBe('/'));
  });
});

describe('search parameters', () => {
  it.each([
    ['/employees?status=absent', {}],
    // The board opens the create dialog for `new` and takes it off the address.
    ['/employees?status=late&new=1', { status: 'late' }],
    ['/employees?new=2', {}],
    ['/attendance/r1?from=review&employee=emp_1', { from: 'review', employee: 'emp_1' }],
    ['/attendance/r1?from=home&employee=a%2Fb', {}],
    ['/payroll/p1?employee=', {}],
    ['/payroll/p1?employee=123', { employee: '123' }],
  ])('%s gives the screen %j', async (path, expected) => {
    signedInAs(owner);
    const { router } = await open(path);
    await waitFor(() => expect(router.state.status).toBe('idle'));
    expect(router.state.matches.at(-1)?.search).toEqual(expected);
  });

  it.each([
    ['/platform?range=7', 7, '?range=7'],
    ['/platform?range=30', 30, ''],
    ['/platform?range=15', 30, ''],
    ['/platform', 30, ''],
  ])('%s shows range %i with address search %j', async (path, range, search) => {
    signedInAs(operator);
    const { router, history } = await open(path);
    await waitFor(() => expect(history.location.search).toBe(search));
    expect(router.state.location.search).toEqual(search ? { range } : {});
    expect(router.state.matches.at(-1)?.search).toEqual({ range });
  });
});

describe('console guard', () => {
  it.each([
    ['an operator at the first-operator set-up', operator, '/platform/bootstrap', '/platform'],
    ['a working owner at the console', owner, '/platform/users', '/'],
    ['a working owner at the first-operator set-up', owner, '/platform/bootstrap', '/platform/bootstrap'],
    ['a new owner at the console', principal({ activeOrganizationId: null, memberships: [] }), '/platform', '/onboarding'],
    ['a disabled operator', { ...operator, disabled: true }, '/platform', '/disabled'],
  ])('%s', async (_name, me, path, expected) => {
    signedInAs(me);
    const { history } = await open(path);
    await waitFor(() => expect(history.location.pathname).toBe(expected));
  });
});

describe('session screens', () => {
  it.each([
    ['/login while working, with a redirect', employee, '/login?redirect=%2Fkasbon', '/kasbon'],
    ['/login while working, with an unsafe redirect', employee, '/login?redirect=%2F%2Fevil.example', '/'],
    ['/register while disabled', principal({ disabled: true }), '/register', '/disabled'],
    ['/login as an operator', operator, '/login', '/platform'],
    ['/onboarding while working', employee, '/onboarding', '/'],
    ['/onboarding as an operator', operator, '/onboarding', '/platform'],
    ['/disabled while working', employee, '/disabled', '/'],
    ['/disabled as a new owner', principal({ activeOrganizationId: null, memberships: [] }), '/disabled', '/onboarding'],
  ])('%s', async (_name, me, path, expected) => {
    signedInAs(me);
    const { history } = await open(path);
    await waitFor(() => expect(history.location.pathname).toBe(expected));
  });

  it.each(['/onboarding', '/disabled'])('%s without a session goes to sign in', async (path) => {
    const { history } = await open(path);
    await waitFor(() => expect(history.location.pathname).toBe('/login'));
  });

  it('shows /login when the stored token is rejected', async () => {
    tokenStore.setToken('expired');
    const { history } = await open('/login');
    expect(await screen.findByRole('heading', { name: 'Masuk' })).toBeInTheDocument();
    expect(history.location.pathname).toBe('/login');
  });
});
