// How the frames name and mark the signed-in person.
import { personaOf } from '../access';
import { t } from '../catalogue/translate';
import type { Me } from '../me';
import type { AvatarTone } from './avatar';

export function shownName(me: Me): string {
  const name = me.profile.displayName.trim();
  return name === '' ? t('app.name') : name;
}

export function avatarTone(me: Me): AvatarTone {
  return personaOf(me) === 'admin' ? 'solid' : 'soft';
}
