// /employees and the employees below it. In the wide rail the area splits:
// the board on the left, on the right the employee in the address, else the
// first listed one with its actions disabled, else "Pilih karyawan".
import { getRouteApi, Outlet, useParams } from '@tanstack/react-router';
import { Plus, Users } from 'lucide-react';
import { useEffect, useState } from 'react';
import { can, hasQuickCreate } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { useFrame } from '../../core/frame/frame-context';
import { Screen } from '../../core/frame/screen';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { EmptyState } from '../../core/ui/empty-state';
import { focusRing } from '../../core/ui/styles';
import { CreateEmployeeDialog } from './create-employee-dialog';
import { EmployeeDetail } from './employee-detail';
import { TeamBoard } from './team-board';

const areaRoute = getRouteApi('/_app/employees');

export function useSplit(): boolean {
  const { mode, wideRail } = useFrame();
  return mode === 'rail' && wideRail;
}

export function EmployeesArea() {
  return useSplit() ? <SplitArea /> : <Outlet />;
}

/** /employees itself: the board (in the split the area shows it). */
export function EmployeesIndex() {
  return useSplit() ? null : <TeamScreen />;
}

function TeamScreen() {
  const { mode } = useFrame();
  const create = useCreateControl(mode === 'mobile' ? 'round' : 'compact');
  return (
    <Screen title={t('employees.title')} action={create.button ?? undefined}>
      <TeamBoard split={false} />
      {create.dialog}
    </Screen>
  );
}

function SplitArea() {
  const { employeeId } = useParams({ strict: false });
  const create = useCreateControl('round');
  const [first, setFirst] = useState<string | null>(null);
  return (
    <div className="grid h-full min-h-0 grid-cols-[minmax(300px,380px)_minmax(0,1fr)]">
      <section aria-label={t('employees.title')} className="flex min-h-0 flex-col gap-3 overflow-y-auto border-e border-line p-4">
        <div className="flex items-center gap-2">
          <h1 className="min-w-0 flex-1 text-2xl font-bold tracking-tight">{t('employees.title')}</h1>
          {create.button}
        </div>
        <TeamBoard split {...(employeeId ? { selectedId: employeeId } : {})} onFirstChange={setFirst} />
      </section>
      <section aria-label={t('employees.detailTitle')} className="min-h-0 overflow-y-auto p-6">
        {employeeId ? (
          <Outlet />
        ) : first ? (
          <EmployeeDetail id={first} layout="split" actionsEnabled={false} />
        ) : (
          <EmptyState icon={Users} title={t('employees.pickEmployee')} />
        )}
      </section>
      {create.dialog}
    </div>
  );
}

/** The create button where the principal may create, and `?new=1` opening its dialog once. */
function useCreateControl(look: 'compact' | 'round') {
  const me = useMe();
  const { mode } = useFrame();
  const search = areaRoute.useSearch();
  const navigate = areaRoute.useNavigate();
  const allowed = can(me, 'employee.create');
  const [open, setOpen] = useState(false);
  useEffect(() => {
    if (search.new !== 1) return;
    if (allowed) setOpen(true);
    void navigate({ search: ({ new: _opened, ...rest }) => rest, replace: true });
  }, [search.new, allowed, navigate]);
  if (!allowed) return { button: null, dialog: null };
  const dialog = <CreateEmployeeDialog open={open} onOpenChange={setOpen} />;
  // On the phone the admin's quick-create menu already offers it.
  if (mode === 'mobile' && hasQuickCreate(me)) return { button: null, dialog };
  const button =
    look === 'round' ? (
      <button
        type="button"
        aria-label={t('employees.createTitle')}
        onClick={() => setOpen(true)}
        className={`grid size-10 shrink-0 place-items-center rounded-full bg-primary text-primary-ink shadow-sm hover:brightness-110 ${focusRing}`}
      >
        <Plus aria-hidden className="size-5" />
      </button>
    ) : (
      <Button variant="primary" size="compact" onClick={() => setOpen(true)}>
        <Plus aria-hidden className="size-4" />
        {t('employees.createShort')}
      </Button>
    );
  return { button, dialog };
}
