// /settings/payroll: the job setting, every staff member's pay scheme with a
// link to edit it, and links to the attendance bonus and the branches.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import clsx from 'clsx';
import { ChevronRight } from 'lucide-react';
import type { ReactNode } from 'react';
import { toast } from 'sonner';
import { can, hasModule } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { failureText } from '../../core/http';
import { PathLink } from '../../core/frame/path-link';
import { Screen } from '../../core/frame/screen';
import { useMe } from '../../core/session/use-me';
import { SkeletonRows } from '../../core/ui/skeleton';
import { cardClass, rowClass } from '../../core/ui/styles';
import { Switch } from '../../core/ui/switch';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { employeeListQuery } from '../employees/api';
import { afterSettingsChange, changeJobSettings, jobSettingsQuery } from '../jobs/api';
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

/** Sent at once; the switch stays disabled until the service answers. */
function JobSetting() {
  const client = useQueryClient();
  const settings = useQuery(jobSettingsQuery());
  const latch = useBusyLatch();
  if (!settings.data) return null;
  const current = settings.data;
  const change = (autoAcceptOwn: boolean) =>
    void latch.run(async () => {
      try {
        await changeJobSettings({ ...current, autoAcceptOwn });
        await afterSettingsChange(client);
      } catch (error) {
        toast.error(failureText(error, t('paySettings.jobSaveFailed')));
      }
    });
  return (
    <div className={clsx(cardClass, 'p-4')}>
      <Switch checked={current.autoAcceptOwn} onCheckedChange={change} disabled={latch.busy} label={t('paySettings.autoAcceptOwn')} />
    </div>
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
        {can(me, 'settings.manage') ? <JobSetting /> : null}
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
