import { describe, expect, it } from 'vitest';
import { branchFormOf, validateBranch, type BranchForm } from './branch-form-rules';
import { ruleFormOf, validateRule, type RuleForm } from './rule-form-rules';
import { hasSavableChange, isChanged, planSave, saveButtonShown, type SaveState } from './save-rules';
import { testBranch, testRule } from './test-branches';

const loadedBranch = validateBranch(branchFormOf(testBranch()));
const loadedRule = validateRule(ruleFormOf(testRule));
const ruleForm = (edit: (form: RuleForm) => RuleForm) => validateRule(edit(ruleFormOf(testRule)));
const branchForm = (patch: Partial<BranchForm>) => validateBranch({ ...branchFormOf(testBranch()), ...patch });

describe('change detection', () => {
  it.each([
    ['the loaded rule', (f: RuleForm) => f, false],
    ['a score typed 100 then back to 75', (f: RuleForm) => ({ ...f, windows: [f.windows[0]!, { ...f.windows[1]!, score: '75' }] }), false],
    ['a score of 100', (f: RuleForm) => ({ ...f, windows: [f.windows[0]!, { ...f.windows[1]!, score: '100' }] }), true],
    ['windows swapped in the list', (f: RuleForm) => ({ ...f, windows: [f.windows[1]!, f.windows[0]!] }), false],
    ['days in another order', (f: RuleForm) => ({ ...f, workingDays: [6, 5, 4, 3, 2, 1] }), false],
    ['a day less', (f: RuleForm) => ({ ...f, workingDays: [1, 2, 3, 4, 5] }), true],
    ['the meal typed without dots', (f: RuleForm) => ({ ...f, mealAmount: '15000' }), false],
    ['the work end with seconds', (f: RuleForm) => ({ ...f, workEndTime: '17:00:00' }), false],
    ['the work end cleared', (f: RuleForm) => ({ ...f, workEndTime: '' }), true],
    ['a form that does not validate', (f: RuleForm) => ({ ...f, workingDays: [] }), true],
  ])('rule: %s', (_case, edit, changed) => {
    expect(isChanged(ruleForm(edit), loadedRule)).toBe(changed);
  });

  it.each([
    ['the name with spaces around', { name: ' Cabang Jakarta ' }, false],
    ['a blank code', { code: '  ' }, false],
    ['the latitude with a trailing zero', { latitude: '-6.20' }, false],
    ['another zone', { timezone: 'Asia/Makassar' }, true],
    ['a new radius', { geofenceRadiusM: '200' }, true],
    ['an invalid radius', { geofenceRadiusM: '5' }, true],
  ] as const)('branch: %s', (_case, patch, changed) => {
    expect(isChanged(branchForm(patch), loadedBranch)).toBe(changed);
  });

  it('sees no change in a branch stored in another zone, shown as Jakarta', () => {
    const stored = testBranch({ timezone: 'Asia/Singapore' });
    const loaded = validateBranch(branchFormOf(stored));
    expect(isChanged(validateBranch(branchFormOf(stored)), loaded)).toBe(false);
    expect(loaded).toMatchObject({ ok: true, value: { timezone: 'Asia/Jakarta' } });
  });
});

describe('saving the branch page', () => {
  const owner: SaveState = { canUpdateBranch: true, canSaveRule: true, branchChanged: true, ruleChanged: true };
  const manager: SaveState = { ...owner, canUpdateBranch: false };
  const badBranch = branchForm({ longitude: '' });
  const goodBranch = branchForm({ name: 'Cabang Pusat' });
  const badRule = ruleForm((f) => ({ ...f, workingDays: [] }));
  const goodRule = ruleForm((f) => ({ ...f, mealAmount: '20.000' }));

  it.each([
    ['both forms valid: both sent', owner, goodBranch, goodRule, { kind: 'send', branch: { name: 'Cabang Pusat' }, rule: { mealAllowanceAmount: 20000 } }],
    ['the branch form stops first', owner, badBranch, badRule, { kind: 'invalid', error: 'coordinates' }],
    ['the rule form stops', owner, goodBranch, badRule, { kind: 'invalid', error: 'noWorkingDay' }],
    ['only the rule changed', { ...owner, branchChanged: false }, badBranch, goodRule, { kind: 'send', branch: null, rule: { mealAllowanceAmount: 20000 } }],
    ['without branch.update only the rule is sent, whatever the branch form says', manager, badBranch, goodRule, { kind: 'send', branch: null }],
    ['a branch without rule sends the branch only', { ...owner, canSaveRule: false }, goodBranch, null, { kind: 'send', rule: null }],
  ] as const)('%s', (_case, state, branch, rule, expected) => {
    expect(planSave(state, branch, rule)).toMatchObject(expected);
  });

  it.each([
    ['owner with changes', owner, true, true],
    ['nothing changed', { ...owner, branchChanged: false, ruleChanged: false }, true, false],
    ['manager, only the branch changed', { ...manager, ruleChanged: false }, true, false],
    ['manager, rule changed', manager, true, true],
    ['neither right', { ...manager, canSaveRule: false }, false, false],
  ] as const)('button: %s', (_case, state, shown, enabled) => {
    expect(saveButtonShown(state)).toBe(shown);
    expect(hasSavableChange(state)).toBe(enabled);
  });
});
