// The organization's time zone: its calendar dates the payments.
import { activeMembership, type Me } from '../../core/me';

export function organizationZone(me: Me): string {
  return activeMembership(me)?.organization.timezone ?? 'Asia/Jakarta';
}
