// /settings/payroll: the job setting, every staff member's pay scheme with a
// link to edit it, and links to the attendance bonus and the branches.
import { useQuery } from '@tanstack/react-query';
import clsx from 'clsx';
import { ChevronRight } from 'lucide-react';
import type { ReactNode } from 'react';
import { can, hasModule } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { PathLink } from '../../core/frame/path-link';
import { Screen } from '../../core/frame/screen';
import { useMe } from '../../core/session/use-me';
import { SkeletonRows } from '../../core/ui/skeleton';
import { cardClass, rowClass } from '../../core/ui/styles';
import { employeeListQuery } from '../employees/api';
import { payrollStaff, schemeSummary } from './pay-rules';

function LinkRow({ to, label, detail }: { to: string; label: string; detail?: ReactNode }) {
  return (
    <li>
      <PathLink to={to} className={rowClass}>
        <span className="flex min-w-0 flex-1 flex-col">
          <span className="truncate font-semibold">{label}</span>
          {detail ? <span className="truncate text-sm">{detail}</span> : null}
        </span>
        <ChevronRight aria-hidden className="size-4 text-ink-faint" />
      </PathLink>
    </li>
  );
}

function EmployeePay() {
  const list = useQuery(employeeListQuery);
  const staff = list.data ? payrollStaff(list.data.employees) : [];
  return (
    <section aria-labelledby="employee-pay" className="flex flex-col gap-2">
      <h2 id="employee-pay" className="px-1 text-sm font-semibold text-ink-muted">
        {t('paySettings.employeePay')}
      </h2>
      {list.isPending ? (
        <SkeletonRows count={3} />
      ) : list.isError || staff.length === 0 ? (
        <div className={clsx(cardClass, 'flex flex-col')}>
          {list.isError ? <p className="px-4 pt-4 text-ink-muted">{t('paySettings.employeePayFailed')}</p> : null}
          <ul>
            <LinkRow to="/employees" label={t('paySettings.setEmployeePay')} />
          </ul>
        </div>
      ) : (
        <ul className={clsx(cardClass, 'divide-y divide-line')}>
          {staff.map((employee) => {
            const summary = schemeSummary(employee.compensation);
            return (
              <LinkRow
                key={employee.id}
                to={`/employees/${encodeURIComponent(employee.id)}`}
                label={employee.displayName}
                detail={summary ? <span className="text-ink-muted">{summary}</span> : <span className="text-warning">{t('paySettings.notSet')}</span>}
              />
            );
          })}
        </ul>
      )}
    </section>
  );
}

export function PaySettingsScreen() {
  const me = useMe();
  const bonusLink = can(me, 'settings.manage');
  const branchesLink = hasModule(me, 'branches');
  return (
    <Screen title={t('paySettings.title')}>
      <div className="flex max-w-2xl flex-col gap-5">
        {hasModule(me, 'employees') ? <EmployeePay /> : null}
        {bonusLink || branchesLink ? (
          <section aria-labelledby="pay-links" className="flex flex-col gap-2">
            <h2 id="pay-links" className="px-1 text-sm font-semibold text-ink-muted">
              {t('paySettings.links')}
            </h2>
            <ul className={clsx(cardClass, 'divide-y divide-line')}>
              {bonusLink ? <LinkRow to="/payroll/bonus" label={t('paySettings.bonusLink')} /> : null}
              {branchesLink ? <LinkRow to="/branches" label={t('paySettings.branchesLink')} /> : null}
            </ul>
          </section>
        ) : null}
      </div>
    </Screen>
  );
}
