// One employee: their data, today's attendance, the pay scheme in force and
// its history, the month's figures and the sign-in account, in the desk, the
// narrow frames and the split preview.
import { useQuery } from '@tanstack/react-query';
import { getRouteApi } from '@tanstack/react-router';
import clsx from 'clsx';
import { useState } from 'react';
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { formatDate, formatDateLong } from '../../core/datetime';
import { useFrame } from '../../core/frame/frame-context';
import { NotificationBell } from '../../core/frame/notification-bell';
import { HeaderActions, HeaderBadge, useHasHeaderActions, useScreenTitle } from '../../core/frame/screen';
import { ApiError } from '../../core/http';
import { formatRupiah } from '../../core/money';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { ErrorState } from '../../core/ui/error-state';
import { PageSkeleton } from '../../core/ui/skeleton';
import { cardClass } from '../../core/ui/styles';
import { TonePill } from '../../core/ui/tone-pill';
import { employeeQuery, type Employee, type EmployeeDetail as Detail, type PayScheme } from './api';
import { MonthCard, TodayTiles } from './detail-figures';
import { CreateAccountDialog, DeleteAccountDialog, EditEmployeeDialog, StatusButton } from './employee-dialogs';
import { jobRateList, periodPhases } from './employee-form-rules';
import { EmployeePhoto } from './employee-photo';
import { HistorySheet, PhasePill } from './scheme-history';

const detailRoute = getRouteApi('/_app/employees/$employeeId');

export type DetailLayout = 'desk' | 'narrow' | 'split';

export function EmployeeDetailRoute() {
  const { employeeId } = detailRoute.useParams();
  const { mode, wideRail } = useFrame();
  const layout: DetailLayout = mode === 'rail' && wideRail ? 'split' : mode === 'sidebar' ? 'desk' : 'narrow';
  return <EmployeeDetail key={employeeId} id={employeeId} layout={layout} actionsEnabled />;
}

export function EmployeeDetail({ id, layout, actionsEnabled }: { id: string; layout: DetailLayout; actionsEnabled: boolean }) {
  const query = useQuery(employeeQuery(id));
  if (query.isPending) return <PageSkeleton />;
  const employee = query.data?.employee;
  if (query.isError || !employee) {
    const missing = !query.isError || (query.error instanceof ApiError && query.error.status === 404);
    return (
      <ErrorState
        message={missing ? t('employees.detail.notFound') : t('employees.detail.loadFailed')}
        {...(missing ? {} : { onRetry: () => void query.refetch() })}
      />
    );
  }
  // A new employee starts with every dialog closed and empty.
  return <Loaded key={employee.id} detail={{ ...query.data, employee }} layout={layout} actionsEnabled={actionsEnabled} />;
}

interface Rights {
  edit: boolean;
  status: boolean;
  createAccount: boolean;
  deleteAccount: boolean;
}

function useRights(employee: Employee, actionsEnabled: boolean): Rights {
  const me = useMe();
  const own = me.employee?.id === employee.id;
  if (!actionsEnabled) return { edit: false, status: false, createAccount: false, deleteAccount: false };
  return {
    edit: can(me, 'employee.update'),
    status: can(me, 'employee.disable') && !own,
    createAccount: (can(me, 'employee.create') || can(me, 'employee.update')) && !employee.hasLogin,
    deleteAccount: can(me, 'employee.disable') && Boolean(employee.hasLogin) && !own,
  };
}

type Dialog = 'edit' | 'createAccount' | 'deleteAccount' | 'history' | null;

function Loaded({ detail, layout, actionsEnabled }: { detail: Detail & { employee: Employee }; layout: DetailLayout; actionsEnabled: boolean }) {
  const { employee } = detail;
  const rights = useRights(employee, actionsEnabled);
  const [dialog, setDialog] = useState<Dialog>(null);
  const open = (which: Dialog) => () => setDialog(which);
  const onOpenChange = (which: Dialog) => (next: boolean) => setDialog(next ? which : null);
  const dialogs = (
    <>
      {rights.edit && <EditEmployeeDialog detail={detail} open={dialog === 'edit'} onOpenChange={onOpenChange('edit')} />}
      {rights.createAccount && (
        <CreateAccountDialog employee={employee} open={dialog === 'createAccount'} onOpenChange={onOpenChange('createAccount')} />
      )}
      {rights.deleteAccount && (
        <DeleteAccountDialog employee={employee} open={dialog === 'deleteAccount'} onOpenChange={onOpenChange('deleteAccount')} />
      )}
      <HistorySheet history={detail.compensationHistory} today={detail.today} open={dialog === 'history'} onOpenChange={onOpenChange('history')} />
    </>
  );
  const editButton = rights.edit ? (
    <Button variant="outline" size="compact" onClick={open('edit')}>
      {t('employees.detail.edit')}
    </Button>
  ) : null;
  const accountActions = { create: rights.createAccount ? open('createAccount') : undefined, remove: rights.deleteAccount ? open('deleteAccount') : undefined };

  if (layout === 'desk') {
    return (
      <Desk detail={detail} editButton={editButton} statusButton={rights.status ? <StatusButton employee={employee} /> : null} account={accountActions}>
        {dialogs}
      </Desk>
    );
  }
  return (
    <Narrow
      detail={detail}
      layout={layout}
      actionsEnabled={actionsEnabled}
      editButton={editButton}
      statusButton={rights.status ? <StatusButton employee={employee} full /> : null}
      account={accountActions}
      onHistory={open('history')}
    >
      {dialogs}
    </Narrow>
  );
}

const activePill = (employee: Employee) =>
  employee.status === 'active' ? <TonePill tone="success">{t('employees.active')}</TonePill> : <TonePill tone="neutral">{t('employees.inactive')}</TonePill>;

const dash = () => t('common.emptyValue');

function Row({ label, value }: { label: string; value: React.ReactNode }) {
  return (
    <div className="flex items-baseline justify-between gap-4 py-2">
      <dt className="text-sm text-ink-muted">{label}</dt>
      <dd className="text-end text-sm font-medium">{value}</dd>
    </div>
  );
}

interface AccountActions {
  create: (() => void) | undefined;
  remove: (() => void) | undefined;
}

interface PartProps {
  detail: Detail & { employee: Employee };
  editButton: React.ReactNode;
  statusButton: React.ReactNode;
  account: AccountActions;
  children: React.ReactNode;
}

function Desk({ detail, editButton, statusButton, account, children }: PartProps) {
  const { employee } = detail;
  useScreenTitle(employee.displayName);
  const phases = periodPhases(detail.compensationHistory, detail.today);
  return (
    <>
      <HeaderBadge>{activePill(employee)}</HeaderBadge>
      <HeaderActions>
        {statusButton}
        {editButton}
      </HeaderActions>
      <div className="grid grid-cols-[minmax(0,1fr)_320px] items-start gap-6">
        <div className="flex flex-col gap-6">
          <section className={clsx(cardClass, 'p-5')}>
            <h2 className="mb-2 text-base font-semibold">{t('employees.detail.data')}</h2>
            <dl className="divide-y divide-line">
              <Row label={t('employees.form.role')} value={employee.role?.name ?? dash()} />
              <Row label={t('employees.form.branch')} value={employee.branch?.name ?? dash()} />
              <Row label={t('employees.form.hiredOn')} value={employee.hiredOn ? formatDateLong(employee.hiredOn) : dash()} />
              <Row label={t('employees.form.phone')} value={employee.phone ?? dash()} />
              <Row label={t('employees.form.email')} value={employee.email ?? dash()} />
              <Row label={t('employees.form.code')} value={employee.employeeCode ?? dash()} />
              {employee.attendanceRequired === false && <Row label={t('employees.detail.attendance')} value={t('employees.detail.notRequired')} />}
            </dl>
          </section>
          <section className={clsx(cardClass, 'p-5')}>
            <div className="mb-3 flex items-center gap-2">
              <h2 className="flex-1 text-base font-semibold">{t('employees.detail.compensationNow')}</h2>
              {employee.compensation && <TonePill tone="primary">{t(`employees.payType.${employee.compensation.type}`)}</TonePill>}
            </div>
            {employee.compensation ? <SchemeTiles scheme={employee.compensation} /> : <p className="text-sm text-ink-muted">{t('employees.detail.notSet')}</p>}
          </section>
          {detail.compensationHistory.length > 0 && (
            <section className={clsx(cardClass, 'p-5')}>
              <h2 className="mb-2 text-base font-semibold">{t('employees.detail.history')}</h2>
              <table className="w-full text-sm">
                <thead>
                  <tr className="text-start text-xs text-ink-muted">
                    <th className="py-2 text-start font-semibold">{t('employees.form.type')}</th>
                    <th className="py-2 text-start font-semibold">{t('employees.form.wage')}</th>
                    <th className="py-2 text-start font-semibold">{t('employees.detail.period')}</th>
                  </tr>
                </thead>
                <tbody className="divide-y divide-line">
                  {detail.compensationHistory.map((period, index) => (
                    <tr key={period.id}>
                      <td className="py-2">
                        {t(`employees.payType.${period.type}`)}
                        {period.type !== 'fixed' ? ` · ${period.employeeSharePercent}%` : ''}
                      </td>
                      <td className="py-2 tabular-nums">{period.type === 'percentage' ? dash() : formatRupiah(period.baseSalary)}</td>
                      <td className="py-2">
                        <span className="flex flex-wrap items-center gap-2">
                          {period.effectiveUntil
                            ? t('employees.detail.range', { from: formatDate(period.effectiveFrom), until: formatDate(period.effectiveUntil) })
                            : t('employees.detail.untilNow', { from: formatDate(period.effectiveFrom) })}
                          {phases[index] !== 'closed' && <PhasePill phase={phases[index]!} />}
                        </span>
                      </td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </section>
          )}
        </div>
        <div className="flex flex-col gap-6">
          <MonthCard employee={employee} today={detail.today} />
          <section className={clsx(cardClass, 'p-5')}>
            <h2 className="mb-2 text-base font-semibold">{t('employees.detail.account')}</h2>
            <p className="flex items-center gap-2 text-sm">
              <span aria-hidden className={clsx('size-2 rounded-full', employee.hasLogin ? 'bg-success' : 'bg-ink-faint')} />
              {employee.hasLogin ? t('employees.detail.canSignIn') : t('employees.detail.noAccount')}
            </p>
            <p className="mt-1 text-sm text-ink-muted">{employee.email ?? dash()}</p>
            <div className="mt-3">
              {account.create && (
                <Button variant="outline" size="compact" onClick={account.create}>
                  {t('employees.login.create')}
                </Button>
              )}
              {account.remove && (
                <Button variant="dangerText" size="compact" onClick={account.remove}>
                  {t('employees.login.deleteDesk')}
                </Button>
              )}
            </div>
          </section>
        </div>
      </div>
      {children}
    </>
  );
}

function SchemeTiles({ scheme }: { scheme: PayScheme }) {
  const rates = jobRateList(scheme);
  return (
    <div className="flex flex-col gap-3">
      <div className="grid grid-cols-2 gap-3">
        {scheme.type !== 'percentage' && (
          <div className="rounded-xl bg-surface-muted p-3">
            <p className="text-[13px] text-ink-muted">{t('employees.form.wage')}</p>
            <p className="text-lg font-semibold tabular-nums">{t('employees.perDay', { amount: formatRupiah(scheme.baseSalary) })}</p>
          </div>
        )}
        {scheme.type !== 'fixed' && (
          <div className="rounded-xl bg-surface-muted p-3">
            <p className="text-[13px] text-ink-muted">{t('employees.form.share')}</p>
            <p className="text-lg font-semibold tabular-nums">{t('employees.percent', { n: scheme.employeeSharePercent })}</p>
          </div>
        )}
      </div>
      {rates.length > 0 && <RateList rates={rates} />}
      <p className="text-[13px] text-ink-muted">{t('employees.detail.since', { date: formatDateLong(scheme.effectiveFrom) })}</p>
    </div>
  );
}

function RateList({ rates }: { rates: { name: string; percent: string }[] }) {
  return (
    <ul className="divide-y divide-line text-sm">
      {rates.map((rate) => (
        <li key={rate.name} className="flex justify-between py-1.5">
          <span>{rate.name}</span>
          <span className="font-medium tabular-nums">{rate.percent}</span>
        </li>
      ))}
    </ul>
  );
}

function Narrow({
  detail,
  layout,
  actionsEnabled,
  editButton,
  statusButton,
  account,
  onHistory,
  children,
}: PartProps & { layout: DetailLayout; actionsEnabled: boolean; onHistory: () => void }) {
  const { employee } = detail;
  const { mode } = useFrame();
  const headerSlot = useHasHeaderActions();
  const scheme = employee.compensation ?? null;
  const rates = scheme ? jobRateList(scheme) : [];
  const roleBranch = [employee.role?.name, employee.branch?.name].filter(Boolean).join(' · ') || dash();
  const identity = (
    <div className="flex min-w-0 flex-1 items-center gap-3">
      <EmployeePhoto id={employee.id} avatarVersion={employee.avatarVersion} name={employee.displayName} size="lg" />
      <div className="min-w-0">
        <p className="truncate text-lg font-semibold">{employee.displayName}</p>
        <p className="truncate text-[13px] text-ink-muted">{roleBranch}</p>
        <div className="mt-1">{activePill(employee)}</div>
      </div>
    </div>
  );
  return (
    <div className="flex flex-col gap-5">
      {layout === 'split' ? (
        <header className="flex items-center gap-3">
          {identity}
          <NotificationBell />
          {actionsEnabled ? editButton : <p className="text-[13px] text-ink-muted">{t('employees.pickToEdit')}</p>}
        </header>
      ) : (
        <>
          {headerSlot ? <HeaderActions>{editButton}</HeaderActions> : null}
          <div className={clsx(cardClass, 'flex items-center gap-3 p-4')}>
            {identity}
            {!headerSlot && editButton}
          </div>
        </>
      )}
      <TodayTiles employee={employee} today={detail.today} compact={mode === 'mobile'} />
      <dl className={clsx(cardClass, 'divide-y divide-line px-4')}>
        <Row label={t('employees.form.code')} value={employee.employeeCode ?? dash()} />
        <Row label={t('employees.form.phone')} value={employee.phone ?? dash()} />
        <Row label={t('employees.form.hiredOn')} value={employee.hiredOn ? formatDateLong(employee.hiredOn) : dash()} />
        {employee.attendanceRequired === false && <Row label={t('employees.detail.attendance')} value={t('employees.detail.notRequired')} />}
      </dl>
      <section className={clsx(cardClass, 'px-4 py-3')}>
        <div className="flex items-center gap-2">
          <h2 className="flex-1 text-base font-semibold">{t('employees.detail.compensationNow')}</h2>
          {detail.compensationHistory.length > 0 && (
            <Button variant="text" size="compact" onClick={onHistory}>
              {t('employees.detail.historyLink')}
            </Button>
          )}
        </div>
        <dl className="divide-y divide-line">
          <Row label={t('employees.form.type')} value={scheme ? t(`employees.payType.${scheme.type}`) : t('employees.detail.notSet')} />
          {scheme && scheme.type !== 'percentage' && (
            <Row label={t('employees.form.wage')} value={t('employees.perDay', { amount: formatRupiah(scheme.baseSalary) })} />
          )}
          {scheme && scheme.type !== 'fixed' && <Row label={t('employees.form.share')} value={t('employees.percent', { n: scheme.employeeSharePercent })} />}
          {scheme && <Row label={t('employees.detail.effective')} value={formatDateLong(scheme.effectiveFrom)} />}
        </dl>
      </section>
      {rates.length > 0 && (
        <section className={clsx(cardClass, 'px-4 py-3')}>
          <h2 className="mb-1 text-base font-semibold">{t('employees.form.rates')}</h2>
          <RateList rates={rates} />
        </section>
      )}
      <section className={clsx(cardClass, 'px-4 py-3')}>
        <div className="flex items-center gap-2">
          <h2 className="flex-1 text-base font-semibold">{t('employees.detail.account')}</h2>
          <TonePill tone={employee.hasLogin ? 'success' : 'neutral'}>
            {employee.hasLogin ? t('employees.detail.canSignInShort') : t('employees.detail.cannotSignIn')}
          </TonePill>
        </div>
        <p className="py-2 text-sm text-ink-muted">{employee.email ?? dash()}</p>
        {account.create && (
          <Button variant="outline" size="compact" className="w-full" onClick={account.create}>
            {t('employees.login.create')}
          </Button>
        )}
        {account.remove && (
          <Button variant="dangerText" size="compact" className="w-full" onClick={account.remove}>
            {t('employees.login.deleteNarrow')}
          </Button>
        )}
      </section>
      {statusButton}
      {children}
    </div>
  );
}

