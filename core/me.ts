/** The signed-in principal as GET /api/me returns it. */
export interface Membership {
  organizationId: string;
  roleName: string;
  organization: { name: string; timezone: string };
}

export interface MeEmployee {
  id: string;
  branchId: string | null;
  status: string;
  attendanceRequired?: number;
}

export interface Me {
  user: { name: string; email: string };
  profile: { displayName: string; hasAvatar: boolean };
  disabled: boolean;
  platformOwner: boolean;
  activeOrganizationId: string | null;
  memberships: Membership[];
  role: { slug: string; name: string } | null;
  permissions: string[];
  modules: string[];
  employee: MeEmployee | null;
}

/** The membership of the active organization, when there is one. */
export function activeMembership(me: Me): Membership | undefined {
  if (!me.activeOrganizationId) return undefined;
  return me.memberships.find((m) => m.organizationId === me.activeOrganizationId);
}

/** The active organization's time zone: its calendar dates the day's records, payments and months. */
export function organizationZone(me: Me): string {
  return activeMembership(me)?.organization.timezone ?? 'Asia/Jakarta';
}

/** The role's display name: the role record's, else the active membership's. */
export function roleName(me: Me): string | undefined {
  return me.role?.name ?? activeMembership(me)?.roleName;
}
