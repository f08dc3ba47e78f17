// One branch: its fields, its attendance rule, the preview of that rule,
// archive and restore, and the one save button for both forms.
import { useQuery, useQueryClient } from '@tanstack/react-query';
import { getRouteApi } from '@tanstack/react-router';
import { MapPin } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { toast } from 'sonner';
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { useFrame } from '../../core/frame/frame-context';
import { HeaderActions, useHasHeaderActions, useScreenTitle } from '../../core/frame/screen';
import { ApiError, failureText } from '../../core/http';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { EmptyState } from '../../core/ui/empty-state';
import { ErrorState } from '../../core/ui/error-state';
import { PageSkeleton } from '../../core/ui/skeleton';
import { TonePill } from '../../core/ui/tone-pill';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import { afterBranchChange, branchQuery, saveAttendanceRule, setBranchActive, updateBranch, type Branch } from './api';
import { BranchFields } from './branch-fields';
import { branchFormOf, validateBranch, type BranchForm } from './branch-form-rules';
import { RuleFields } from './rule-fields';
import { ruleFormOf, validateRule, type RuleForm } from './rule-form-rules';
import { RulePreview } from './rule-preview';
import { hasSavableChange, isChanged, planSave, saveButtonShown, type SaveState } from './save-rules';

const route = getRouteApi('/_app/branches/$branchId');

export function BranchDetailScreen() {
  const { branchId } = route.useParams();
  const detail = useQuery(branchQuery(branchId));
  if (detail.isPending) return <PageSkeleton />;
  const missing = detail.isError ? detail.error instanceof ApiError && detail.error.status === 404 : detail.data === null;
  if (missing) return <EmptyState icon={MapPin} title={t('branches.notFound')} />;
  if (detail.isError) return <ErrorState message={t('branches.loadFailed')} onRetry={() => void detail.refetch()} />;
  // The forms are filled once per branch; a reload after saving only moves what they are compared with.
  return <BranchEditor key={branchId} branch={detail.data!} />;
}

function BranchEditor({ branch }: { branch: Branch }) {
  const me = useMe();
  const client = useQueryClient();
  const latch = useBusyLatch();
  const [running, setRunning] = useState<'save' | 'archive' | null>(null);
  const [branchForm, setBranchForm] = useState<BranchForm>(() => branchFormOf(branch));
  const [ruleForm, setRuleForm] = useState<RuleForm | null>(() => (branch.rule ? ruleFormOf(branch.rule) : null));

  const canUpdateBranch = can(me, 'branch.update');
  const manageSettings = can(me, 'settings.manage');
  const editedBranch = validateBranch(branchForm);
  const editedRule = ruleForm && validateRule(ruleForm);
  const state: SaveState = {
    canUpdateBranch,
    canSaveRule: manageSettings && branch.rule !== null,
    branchChanged: isChanged(editedBranch, validateBranch(branchFormOf(branch))),
    ruleChanged: editedRule !== null && branch.rule !== null && isChanged(editedRule, validateRule(ruleFormOf(branch.rule))),
  };
  const saving = running === 'save';

  const run = (action: 'save' | 'archive', work: () => Promise<void>) =>
    latch.run(async () => {
      setRunning(action);
      try {
        await work();
      } finally {
        setRunning(null);
      }
    });

  const save = () => {
    const plan = planSave(state, editedBranch, editedRule);
    if (plan.kind === 'invalid') {
      toast.error(t(`branches.errors.${plan.error}`));
      return;
    }
    void run('save', async () => {
      let branchSaved = false;
      try {
        if (plan.branch) {
          try {
            await updateBranch(branch.id, plan.branch);
            branchSaved = true;
          } catch (error) {
            toast.error(failureText(error, t('branches.saveFailed')));
            return;
          }
        }
        if (plan.rule) {
          try {
            await saveAttendanceRule(branch.id, plan.rule);
          } catch (error) {
            if (branchSaved) toast.success(t('branches.saved'));
            toast.error(failureText(error, t('branches.ruleSaveFailed')));
            return;
          }
        }
        toast.success(branchSaved ? t('branches.saved') : t('branches.ruleSaved'));
      } finally {
        await afterBranchChange(client, branch.id);
      }
    });
  };

  const toggleArchived = () =>
    void run('archive', async () => {
      try {
        await setBranchActive(branch.id, !branch.isActive);
        toast.success(t('branches.saved'));
      } catch (error) {
        toast.error(failureText(error, t('branches.saveFailed')));
        return;
      }
      await afterBranchChange(client, branch.id);
    });

  const archiveButton = can(me, 'branch.archive') ? (
    <Button variant="outline" size="compact" busy={running === 'archive'} disabled={latch.busy} onClick={toggleArchived}>
      {branch.isActive ? t('branches.archive') : t('branches.restore')}
    </Button>
  ) : null;

  return (
    <div className="flex flex-col gap-6">
      <Heading branch={branch} action={archiveButton} />
      <BranchFields form={branchForm} onChange={(patch) => setBranchForm((form) => ({ ...form, ...patch }))} editable={canUpdateBranch && !saving} />
      {ruleForm && <RuleFields form={ruleForm} onChange={setRuleForm} editable={manageSettings && !saving} manage={manageSettings} />}
      <RulePreview branchId={branch.id} />
      {saveButtonShown(state) && (
        <div className="flex justify-end">
          <Button busy={saving} disabled={latch.busy || !hasSavableChange(state)} onClick={save}>
            {t('branches.save')}
          </Button>
        </div>
      )}
    </div>
  );
}

/**
 * The branch's name: in the frame's header where the frame shows a screen's
 * own title, else (the desk, where the header keeps the page title) above
 * the fields. The archive button goes to the header's action area when there
 * is one.
 */
function Heading({ branch, action }: { branch: Branch; action: ReactNode }) {
  const { tabRoot } = useFrame();
  const headerSlot = useHasHeaderActions();
  const archived = branch.isActive ? undefined : t('branches.archived');
  useScreenTitle(tabRoot ? undefined : branch.name, archived);
  const placedAction = headerSlot ? <HeaderActions>{action}</HeaderActions> : action;
  if (!tabRoot) return headerSlot ? placedAction : action && <div className="flex justify-end">{action}</div>;
  return (
    <div className="flex items-center gap-3">
      <h2 className="min-w-0 flex-1 truncate text-xl font-bold tracking-tight text-ink">{branch.name}</h2>
      {archived && <TonePill tone="neutral">{archived}</TonePill>}
      {placedAction}
    </div>
  );
}
