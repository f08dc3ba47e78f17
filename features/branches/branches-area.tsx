// /branches and its branches. In the sidebar frame the area is a desk: the
// branch cards and the business's name on the left, the chosen branch on the
// right; the other frames show the list and each branch on its own screen.
import { useQuery } from '@tanstack/react-query';
import { Outlet, useNavigate, useParams } from '@tanstack/react-router';
import { useEffect } from 'react';
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { useFrame } from '../../core/frame/frame-context';
import { HeaderActions, Screen, useHasHeaderActions } from '../../core/frame/screen';
import { useMe } from '../../core/session/use-me';
import { branchListQuery } from './api';
import { BranchList } from './branch-list';
import { CreateBranchButton } from './create-branch-dialog';
import { branchToOpen } from './list-rules';
import { OrganizationNameEditor } from './organization-name-editor';

export function BranchesArea() {
  return useFrame().mode === 'sidebar' ? <BranchDesk /> : <Outlet />;
}

/** The create action: in the frame's header where it has room for actions, else at the right of the screen's title. */
function useCreateAction({ variant }: { variant: 'primary' | 'outline' }) {
  const me = useMe();
  const headerSlot = useHasHeaderActions();
  if (!can(me, 'branch.create')) return { inHeader: null, inScreen: null };
  const button = <CreateBranchButton variant={variant} />;
  return headerSlot ? { inHeader: <HeaderActions>{button}</HeaderActions>, inScreen: null } : { inHeader: null, inScreen: button };
}

function BranchDesk() {
  const { inHeader, inScreen } = useCreateAction({ variant: 'outline' });
  const { branchId } = useParams({ strict: false });
  return (
    <Screen title={t('branches.title')} action={inScreen ?? undefined}>
      {inHeader}
      <div className="grid grid-cols-[320px_minmax(0,1fr)] items-start gap-6">
        <aside className="flex flex-col gap-6">
          <BranchList look="cards" {...(branchId ? { selectedId: branchId } : {})} />
          <OrganizationNameEditor />
        </aside>
        <div className="min-w-0">
          <Outlet />
        </div>
      </div>
    </Screen>
  );
}

/** /branches itself: the list, or on the desk the first branch opened for the user. */
export function BranchesIndex() {
  return useFrame().mode === 'sidebar' ? <OpenFirstBranch /> : <BranchListScreen />;
}

function BranchListScreen() {
  const { inHeader, inScreen } = useCreateAction({ variant: 'primary' });
  const { mode, tabRoot } = useFrame();
  const content = (
    <div className="flex flex-col gap-6">
      <BranchList look="rows" />
      <OrganizationNameEditor />
    </div>
  );
  // Where /branches is no tab of the phone, the frame's header already carries the title.
  if (mode === 'mobile' && !tabRoot) {
    return (
      <>
        {inHeader}
        {inScreen && <div className="mb-4 flex justify-end">{inScreen}</div>}
        {content}
      </>
    );
  }
  return (
    <Screen title={t('branches.title')} action={inScreen ?? undefined}>
      {inHeader}
      {content}
    </Screen>
  );
}

// Mounted only while the address is /branches: once the user picks a card
// it is gone, so a list arriving later does not override the choice.
function OpenFirstBranch() {
  const navigate = useNavigate();
  const { data } = useQuery(branchListQuery);
  const first = data ? branchToOpen(data) : undefined;
  useEffect(() => {
    if (first) void navigate({ to: '/branches/$branchId', params: { branchId: first.id }, replace: true });
  }, [first, navigate]);
  return null;
}
