/** Shown on an avatar when the name is empty: the product's own initials. */
export const INITIALS_FALLBACK = 'WR';

/**
 * The avatar letters of a name: the first letter of each of its first two
 * words, upper-cased. Works on code points so a name starting with an
 * astral character is not cut in half.
 */
export function initials(name: string | null | undefined): string {
  const words = (name ?? '').trim().split(/\s+/u).filter(Boolean);
  if (words.length === 0) return INITIALS_FALLBACK;
  return words
    .slice(0, 2)
    .map((word) => Array.from(word)[0]!.toLocaleUpperCase('id-ID'))
    .join('');
}
