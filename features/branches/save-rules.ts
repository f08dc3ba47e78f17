// What the branch page's one save button compares and sends.
import type { BranchBody, RuleBody } from './api';
import type { BranchFormError, Validated } from './branch-form-rules';
import type { RuleFormError } from './rule-form-rules';

/** Order-free form of a validated value: days ascending, windows by start, then end. */
function canonical(value: BranchBody | RuleBody): string {
  if (!('windows' in value)) return JSON.stringify(value);
  const windows = [...value.windows].sort((a, b) => a.start.localeCompare(b.start) || a.end.localeCompare(b.end));
  const workingDays = [...value.workingDays].sort((a, b) => a - b);
  return JSON.stringify({ ...value, workingDays, windows });
}

/**
 * A form is changed when it does not validate, or when its value differs
 * from that of what was loaded; editing back to the loaded values, or only
 * reordering windows, is no change.
 */
export function isChanged<T extends BranchBody | RuleBody>(edited: Validated<T, unknown>, loaded: Validated<T, unknown>): boolean {
  if (!edited.ok || !loaded.ok) return true;
  return canonical(edited.value) !== canonical(loaded.value);
}

export interface SaveState {
  canUpdateBranch: boolean;
  /** Holds `settings.manage` and the branch has a rule. */
  canSaveRule: boolean;
  branchChanged: boolean;
  ruleChanged: boolean;
}

export function saveButtonShown(state: Pick<SaveState, 'canUpdateBranch' | 'canSaveRule'>): boolean {
  return state.canUpdateBranch || state.canSaveRule;
}

/** Some form has a change the principal may save. */
export function hasSavableChange(state: SaveState): boolean {
  return (state.canUpdateBranch && state.branchChanged) || (state.canSaveRule && state.ruleChanged);
}

export type SavePlan =
  | { kind: 'invalid'; error: BranchFormError | RuleFormError }
  | { kind: 'send'; branch: BranchBody | null; rule: RuleBody | null };

/** The requests a save sends, or the first form message that stops it. */
export function planSave(
  state: SaveState,
  branch: Validated<BranchBody, BranchFormError>,
  rule: Validated<RuleBody, RuleFormError> | null,
): SavePlan {
  const sendBranch = state.canUpdateBranch && state.branchChanged;
  const sendRule = state.canSaveRule && state.ruleChanged && rule !== null;
  if (sendBranch && !branch.ok) return { kind: 'invalid', error: branch.error };
  if (sendRule && !rule.ok) return { kind: 'invalid', error: rule.error };
  return {
    kind: 'send',
    branch: sendBranch && branch.ok ? branch.value : null,
    rule: sendRule && rule.ok ? rule.value : null,
  };
}
