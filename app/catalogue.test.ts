import { describe, expect, it } from 'vitest';
import { catalogue } from './catalogue';

describe('catalogue', () => {
  it('holds only texts and templates, never an empty entry', () => {
    const empty: string[] = [];
    const walk = (node: Record<string, unknown>, path: string) => {
      for (const [key, value] of Object.entries(node)) {
        const at = path ? `${path}.${key}` : key;
        if (typeof value === 'string') {
          if (value.trim() === '') empty.push(at);
        } else if (typeof value === 'function') {
          continue;
        } else if (value && typeof value === 'object') {
          walk(value as Record<string, unknown>, at);
        } else {
          empty.push(at);
        }
      }
    };
    walk(catalogue, '');
    expect(empty).toEqual([]);
  });
});
