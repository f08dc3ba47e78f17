// How the branch list groups, describes and picks its branches.
import type { Branch } from './api';

/** Active branches and archived ones, each in the order the service sent. */
export function splitByActive(branches: readonly Branch[]): { active: Branch[]; archived: Branch[] } {
  return { active: branches.filter((b) => b.isActive), archived: branches.filter((b) => !b.isActive) };
}

export function hasPin(branch: Pick<Branch, 'latitude' | 'longitude'>): boolean {
  return branch.latitude !== null && branch.longitude !== null;
}

/** Only an active branch warns about a missing pin; an archived one takes no clock-ins. */
export function warnsMissingPin(branch: Branch): boolean {
  return branch.isActive && !hasPin(branch);
}

/** The branch the desk opens when none is chosen: the first active one, else the first. */
export function branchToOpen(branches: readonly Branch[]): Branch | undefined {
  return branches.find((b) => b.isActive) ?? branches[0];
}
