// One role's editor: its name (custom roles), the menus its holders see and
// what they may do; save, reset to the template, delete. Wide sidebar frames
// put the actions in the header and list every role beside the editor.
import { useQueryClient } from '@tanstack/react-query';
import { useNavigate, useRouter } from '@tanstack/react-router';
import { useState, type ReactNode } from 'react';
import { toast } from 'sonner';
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { useFrame } from '../../core/frame/frame-context';
import { PathLink } from '../../core/frame/path-link';
import { HeaderActions, HeaderBadge, useScreenTitle } from '../../core/frame/screen';
import { failureText } from '../../core/http';
import { useMe } from '../../core/session/use-me';
import { Button } from '../../core/ui/button';
import { ConfirmDialog } from '../../core/ui/confirm-dialog';
import { Field } from '../../core/ui/field';
import { cardClass, focusRing } from '../../core/ui/styles';
import { Switch } from '../../core/ui/switch';
import { TextInput } from '../../core/ui/text-input';
import { ToggleChip } from '../../core/ui/toggle-chip';
import { TonePill } from '../../core/ui/tone-pill';
import { useBusyLatch } from '../../core/ui/use-busy-latch';
import {
  afterRoleDelete,
  afterRoleReset,
  afterRoleUpdate,
  deleteRole,
  resetRole,
  updateRole,
  type Role,
  type RolesResponse,
} from './api';
import { canSave, editorStateOf, isDeletable, toggleKey, type EditorState } from './editor-rules';
import { groupPermissions, moduleLabel, permissionGroupLabel, permissionLabel } from './label-rules';
import { RoleKindPill, roleKindLabel } from './role-kind';

type Action = 'save' | 'reset' | 'delete';

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="flex flex-col gap-3">
      <h2 className="text-[13px] font-semibold tracking-wide text-ink-muted">{title}</h2>
      {children}
    </section>
  );
}

function RoleLinks({ roles }: { roles: Role[] }) {
  return (
    <nav aria-label={t('roles.list')} className="w-64 shrink-0">
      <ul className={`${cardClass} divide-y divide-line`}>
        {roles.map((role) => (
          <li key={role.id}>
            <PathLink
              to={`/roles/${encodeURIComponent(role.id)}`}
              className={`flex min-h-12 items-center gap-2 px-4 py-2.5 text-[15px] transition-colors hover:bg-surface-muted aria-[current=page]:bg-primary-soft aria-[current=page]:font-semibold aria-[current=page]:text-primary ${focusRing} focus-visible:ring-inset focus-visible:ring-offset-0`}
            >
              <span className="min-w-0 flex-1 truncate">{role.name}</span>
              <span className="text-xs text-ink-muted">{roleKindLabel(role)}</span>
            </PathLink>
          </li>
        ))}
      </ul>
    </nav>
  );
}

export interface RoleEditorProps {
  role: Role;
  list: RolesResponse;
}

export function RoleEditor({ role, list }: RoleEditorProps) {
  const client = useQueryClient();
  const router = useRouter();
  const navigate = useNavigate();
  const me = useMe();
  const canManage = can(me, 'role.manage');
  const sidebar = useFrame().mode === 'sidebar';
  const latch = useBusyLatch();
  const [running, setRunning] = useState<Action | null>(null);
  const [asking, setAsking] = useState<'reset' | 'delete' | null>(null);
  const [state, setState] = useState<EditorState>(() => editorStateOf(role));

  const members = t('roles.members', { count: role.memberCount });
  useScreenTitle(sidebar ? role.name : undefined);

  function run(action: Action, request: () => Promise<void>) {
    void latch.run(async () => {
      setRunning(action);
      try {
        await request();
      } finally {
        setRunning(null);
      }
    });
  }

  function showSaved(saved: Role, message: string, after: typeof afterRoleUpdate) {
    setState(editorStateOf(saved));
    toast.success(message);
    void after(client, router, saved);
  }

  const save = () =>
    run('save', async () => {
      try {
        const changes = { name: state.name.trim(), permissions: state.permissions, visible: state.visible };
        showSaved(await updateRole(role.id, changes), t('roles.saved'), afterRoleUpdate);
      } catch (error) {
        toast.error(failureText(error, t('roles.saveFailed')));
      }
    });

  const reset = () =>
    run('reset', async () => {
      try {
        const saved = await resetRole(role.id);
        setAsking(null);
        showSaved(saved, t('roles.resetDone'), afterRoleReset);
      } catch (error) {
        toast.error(failureText(error, t('roles.resetFailed')));
      }
    });

  const remove = () =>
    run('delete', async () => {
      try {
        await deleteRole(role.id);
      } catch (error) {
        toast.error(failureText(error, t('roles.deleteFailed')));
        return;
      }
      setAsking(null);
      toast.success(t('roles.deleted'));
      await navigate({ to: '/roles' });
      void afterRoleDelete(client);
    });

  const busy = latch.busy;
  const saveEnabled = canSave(state, role, canManage, busy);
  const setModule = (key: string, on: boolean) => setState((s) => ({ ...s, visible: toggleKey(s.visible, key, on) }));
  const setPermission = (key: string, on: boolean) => setState((s) => ({ ...s, permissions: toggleKey(s.permissions, key, on) }));
  const groups = groupPermissions(list.catalog.permissions);

  const resetButton = (
    <Button variant={sidebar ? 'outline' : 'text'} size={sidebar ? 'compact' : 'normal'} busy={running === 'reset'} disabled={busy} onClick={() => setAsking('reset')}>
      {t('roles.reset')}
    </Button>
  );
  const deleteButton = role.isSystem ? null : (
    <Button
      variant={sidebar ? 'outline' : 'dangerText'}
      size={sidebar ? 'compact' : 'normal'}
      className={sidebar ? 'text-danger' : undefined}
      busy={running === 'delete'}
      disabled={busy || !isDeletable(role)}
      onClick={() => setAsking('delete')}
    >
      {t('roles.delete')}
    </Button>
  );
  const saveButton = (
    <Button size={sidebar ? 'compact' : 'normal'} className={sidebar ? undefined : 'w-full'} busy={running === 'save'} disabled={!saveEnabled} onClick={save}>
      {t('roles.save')}
    </Button>
  );

  const nameField =
    canManage && !role.isSystem ? (
      <Field label={t('roles.nameLabel')}>
        {(control) => (
          <TextInput
            {...control}
            value={state.name}
            onChange={(event) => {
              const name = event.target.value;
              setState((s) => ({ ...s, name }));
            }}
            onKeyDown={(event) => {
              if (event.key === 'Enter' && saveEnabled) save();
            }}
            placeholder={t('roles.namePlaceholder')}
            autoComplete="off"
            className="max-w-md"
          />
        )}
      </Field>
    ) : null;

  const moduleChips = (
    <Section title={t('roles.modulesSection')}>
      <div role="group" aria-label={t('roles.modulesSection')} className="flex flex-wrap gap-2">
        {list.catalog.modules.map(({ key }) => (
          <ToggleChip key={key} pressed={state.visible.includes(key)} onPressedChange={(on) => setModule(key, on)} disabled={!canManage}>
            {moduleLabel(key)}
          </ToggleChip>
        ))}
      </div>
    </Section>
  );

  const permissions = (
    <Section title={t('roles.permissionsSection')}>
      {sidebar ? (
        <div className={`${cardClass} divide-y divide-line`}>
          {groups.map(({ group, keys }) => (
            <div key={group} role="group" aria-label={permissionGroupLabel(group)} className="flex flex-wrap items-center gap-x-4 gap-y-2 px-4 py-3">
              <span className="w-32 shrink-0 text-sm font-semibold">{permissionGroupLabel(group)}</span>
              <div className="flex flex-1 flex-wrap gap-2">
                {keys.map((key) => (
                  <ToggleChip key={key} pressed={state.permissions.includes(key)} onPressedChange={(on) => setPermission(key, on)} disabled={!canManage}>
                    {permissionLabel(key)}
                  </ToggleChip>
                ))}
              </div>
            </div>
          ))}
        </div>
      ) : (
        groups.map(({ group, keys }) => (
          <div key={group} role="group" aria-label={permissionGroupLabel(group)} className="flex flex-col gap-1">
            <h3 className="text-[15px] font-semibold">{permissionGroupLabel(group)}</h3>
            <div className={`${cardClass} divide-y divide-line px-4`}>
              {keys.map((key) => (
                <Switch
                  key={key}
                  label={permissionLabel(key)}
                  checked={state.permissions.includes(key)}
                  onCheckedChange={(on) => setPermission(key, on)}
                  disabled={!canManage}
                />
              ))}
            </div>
          </div>
        ))
      )}
    </Section>
  );

  const dialogs = (
    <>
      <ConfirmDialog
        open={asking === 'reset'}
        onOpenChange={(open) => setAsking(open ? 'reset' : null)}
        title={t('roles.resetTitle')}
        text={t('roles.resetText')}
        confirmLabel={t('roles.reset')}
        onConfirm={reset}
        sending={running === 'reset'}
      />
      <ConfirmDialog
        open={asking === 'delete'}
        onOpenChange={(open) => setAsking(open ? 'delete' : null)}
        title={t('roles.deleteTitle')}
        text={t('roles.deleteText')}
        confirmLabel={t('roles.delete')}
        onConfirm={remove}
        sending={running === 'delete'}
        destructive
      />
    </>
  );

  if (sidebar) {
    return (
      <>
        <HeaderBadge>
          <TonePill tone="neutral">{t('roles.kindAndMembers', { kind: roleKindLabel(role), count: role.memberCount })}</TonePill>
        </HeaderBadge>
        {canManage ? (
          <HeaderActions>
            <div className="flex items-center gap-2">
              {resetButton}
              {deleteButton}
              {saveButton}
            </div>
          </HeaderActions>
        ) : null}
        <div className="flex items-start gap-6">
          <RoleLinks roles={list.roles} />
          <div className="flex min-w-0 flex-1 flex-col gap-6">
            {nameField}
            {moduleChips}
            {permissions}
          </div>
        </div>
        {dialogs}
      </>
    );
  }

  return (
    <div className="flex flex-col gap-6">
      <div className="flex items-start gap-3">
        <div className="flex min-w-0 flex-1 flex-col">
          <h2 className="truncate text-xl font-bold tracking-tight">{role.name}</h2>
          <p className="text-sm text-ink-muted">{members}</p>
        </div>
        <RoleKindPill role={role} />
      </div>
      {nameField}
      {moduleChips}
      {permissions}
      {canManage ? (
        <div className="flex flex-col gap-2">
          <div className="flex flex-wrap gap-2">
            {resetButton}
            {deleteButton}
          </div>
          {saveButton}
        </div>
      ) : null}
      {dialogs}
    </div>
  );
}
