// Built-in or custom: the pill and the word the role screens show.
import { t } from '../../core/catalogue/translate';
import { TonePill } from '../../core/ui/tone-pill';
import type { Role } from './api';

export function roleKindLabel(role: Role): string {
  return role.isSystem ? t('roles.builtIn') : t('roles.custom');
}

export function RoleKindPill({ role }: { role: Role }) {
  return <TonePill tone={role.isSystem ? 'neutral' : 'primary'}>{roleKindLabel(role)}</TonePill>;
}
