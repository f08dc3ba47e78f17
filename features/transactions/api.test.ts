import { describe, expect, it } from 'vitest';
import { afterChangeKeys, afterRecordKeys } from './api';

describe('transaction invalidations', () => {
  it('recording makes every list and the reports stale', () => {
    expect(afterRecordKeys).toEqual([['transactions'], ['reports']]);
  });
  it('a correction or void also names the transaction itself', () => {
    expect(afterChangeKeys('t-1')).toEqual([['transactions', 't-1'], ['transactions'], ['reports']]);
  });
});
