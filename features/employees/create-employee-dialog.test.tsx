import { QueryClient } from '@tanstack/react-query';
import { cleanup, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { principal } from '../../core/frame/test-principals';
import type { EmployeeList } from './api';
import { CreateEmployeeDialog } from './create-employee-dialog';
import { renderRouted } from '../../core/frame/render-routed';

const list: EmployeeList = {
  employees: [],
  roles: [{ id: 'r-mech', name: 'Mekanik', slug: 'mechanic', assignable: true }],
  branches: [{ id: 'b1', name: 'Jakarta', isActive: true }],
};

async function openDialog(timezone: string) {
  // The form's switch measures itself; jsdom has no ResizeObserver.
  vi.stubGlobal('ResizeObserver', class { observe() {} unobserve() {} disconnect() {} });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  client.setQueryData(
    ['me'],
    principal({
      memberships: [{ organizationId: 'org-1', roleName: 'Pemilik', organization: { name: 'Bengkel', timezone } }],
      permissions: ['employee.create'],
      modules: ['employees'],
    }),
  );
  client.setQueryData(['employees'], list);
  await renderRouted(() => <CreateEmployeeDialog open onOpenChange={() => undefined} />, client, '/employees');
}

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('the create dialog', () => {
  // The tests run with the device in Los Angeles, a day behind Indonesia for most of its day.
  it.each([
    ['Asia/Jakarta', '2026-03-16T20:30:00Z', '2026-03-17'],
    ['Asia/Jakarta', '2026-03-16T15:30:00Z', '2026-03-16'],
    ['Asia/Jayapura', '2026-03-16T15:30:00Z', '2026-03-17'],
  ])('in %s at %s starts both dates on the business day %s', async (timezone, now, day) => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(now));
    await openDialog(timezone);
    expect(await screen.findByLabelText('Tanggal masuk')).toHaveValue(day);
    expect(screen.getByLabelText('Berlaku')).toHaveValue(day);
  });
});
