import { describe, expect, it } from 'vitest';
import { branchToOpen, splitByActive, warnsMissingPin } from './list-rules';
import { testBranch } from './test-branches';

describe('branch list', () => {
  const archived = testBranch({ id: 'old', isActive: false, latitude: null });
  const jakarta = testBranch({ id: 'jkt' });
  const noPin = testBranch({ id: 'pinless', longitude: null });

  it('keeps the service order within active and archived branches', () => {
    expect(splitByActive([archived, jakarta, noPin])).toEqual({ active: [jakarta, noPin], archived: [archived] });
  });

  it('warns about a missing pin only on an active branch', () => {
    expect([jakarta, noPin, archived].map(warnsMissingPin)).toEqual([false, true, false]);
  });

  it.each([
    ['the first active branch', [archived, noPin, jakarta], 'pinless'],
    ['else the first branch', [archived], 'old'],
    ['nothing without branches', [], undefined],
  ] as const)('opens %s', (_case, list, id) => {
    expect(branchToOpen(list)?.id).toBe(id);
  });
});
