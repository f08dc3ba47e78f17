// Search-parameter validation: a parameter that fails its rule is dropped
// without a word, and the screen opens with its default.
import { z } from 'zod/mini';

// The router reads `?id=123` as a number; ids and texts are still texts.
const text = z.pipe(z.union([z.string(), z.number()]), z.transform(String));

export const searchText = text;
export const recordId = z.pipe(text, z.string().check(z.regex(/^[A-Za-z0-9_-]{1,64}$/)));
export const nonEmptyText = z.pipe(text, z.string().check(z.minLength(1)));

type Shape = Record<string, z.ZodMiniType>;

/**
 * A validator keeping each parameter that passes its rule and dropping the
 * rest. A dropped parameter is set to undefined rather than left out: the
 * router keeps unknown keys of the address, and undefined is what overrides
 * them and keeps them out of new addresses.
 */
export function searchOf<S extends Shape>(shape: S) {
  return (raw: Record<string, unknown>): { [K in keyof S]?: z.output<S[K]> } => {
    const result: Record<string, unknown> = {};
    for (const [name, rule] of Object.entries(shape)) {
      const parsed = rule.safeParse(raw[name]);
      result[name] = parsed.success ? parsed.data : undefined;
    }
    return result as { [K in keyof S]?: z.output<S[K]> };
  };
}
