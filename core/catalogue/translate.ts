/**
 * The shape of the app's catalogue. Empty here: app/catalogue.ts, which
 * gathers every group, adds its groups to this interface (declaration
 * merging), so `t` checks each key and template without this module
 * importing the catalogue or the groups importing it back.
 */
export interface Catalogue {}

type TemplateValues = Record<string, string | number>;

/** A template entry: a fixed text with one or two named values inserted. */
export type Template<V extends TemplateValues> = (values: V) => string;

type Entry = string | Template<never>;

/** Every dotted key of a catalogue that names an entry (not a group). */
export type TextKey<T = Catalogue, P extends string = ''> = {
  [K in keyof T & string]: T[K] extends Entry ? `${P}${K}` : TextKey<T[K], `${P}${K}.`>;
}[keyof T & string];

type EntryAt<T, K extends string> = K extends `${infer H}.${infer R}`
  ? H extends keyof T
    ? EntryAt<T[H], R>
    : never
  : K extends keyof T
    ? T[K]
    : never;

/**
 * The values a key needs: none for a fixed text, the template's values
 * otherwise. Checked without distributing over a union of keys, so a key
 * that may be either a fixed text or a template (or templates with unlike
 * values) cannot be passed at all rather than reaching a template without
 * its values.
 */
export type TextValues<K extends string, T = Catalogue> = [EntryAt<T, K>] extends [string]
  ? []
  : [EntryAt<T, K>] extends [(values: infer V) => string]
    ? [values: V]
    : never;

type Names<V> = keyof V & string;

/** True when V names one or two values: a longer sentence belongs in two entries. */
type OneOrTwoValues<V> = [Names<V>] extends [never]
  ? false
  : {
      [A in Names<V>]: [Exclude<Names<V>, A>] extends [never]
        ? true
        : { [B in Exclude<Names<V>, A>]: [Exclude<Names<V>, A | B>] extends [never] ? true : false }[Exclude<Names<V>, A>];
    }[Names<V>];

/**
 * Marks a template in a catalogue group so its values are type-checked at
 * every use. A template with no values or more than two does not compile.
 */
export function template<V extends TemplateValues>(
  render: (values: V) => string,
  ..._oneOrTwoValues: OneOrTwoValues<V> extends true ? [] : [error: 'a template takes one or two values']
): Template<V> {
  return render;
}

/**
 * The text reader of one catalogue table; the app uses `t` below. The table
 * is fetched on use, not on creation, so `t` exists before the catalogue is
 * installed.
 */
export function createTranslator<C extends object>(table: () => C) {
  return function translate<K extends TextKey<C> & string>(key: K, ...values: TextValues<K, C>): string {
    let node: unknown = table();
    for (const part of key.split('.')) {
      node = (node as Record<string, unknown>)[part];
    }
    if (typeof node === 'function') return (node as (v: unknown) => string)(values[0]);
    return node as string;
  };
}

let installed: Catalogue | null = null;

/** Makes `table` the catalogue `t` reads. app/catalogue.ts calls it once, on start-up, before anything renders. */
export function installCatalogue(table: Catalogue): void {
  installed = table;
}

/** The text of a catalogue entry. Keys and template values are checked at compile time. */
export const t = createTranslator<Catalogue>(() => {
  if (!installed) throw new Error('Katalog teks belum dipasang');
  return installed;
});
