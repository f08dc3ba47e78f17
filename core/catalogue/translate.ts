import { catalogue, type Catalogue } from './catalogue';

/** A template entry: a fixed text with one or two named values inserted. */
export type Template<V extends Record<string, string | number>> = (values: V) => string;

type Entry = string | Template<never>;

/** Every dotted key of the catalogue that names an entry (not a group). */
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

/** The values a key needs: none for a fixed text, the template's values otherwise. */
export type TextValues<K extends TextKey> = EntryAt<Catalogue, K> extends (values: infer V) => string ? [values: V] : [];

/** Marks a template in a catalogue group so its values are type-checked at every use. */
export function template<V extends Record<string, string | number>>(render: (values: V) => string): Template<V> {
  return render;
}

/** The text of a catalogue entry. Keys and template values are checked at compile time. */
export function t<K extends TextKey>(key: K, ...values: TextValues<K>): string {
  let node: unknown = catalogue;
  for (const part of key.split('.')) {
    node = (node as Record<string, unknown>)[part];
  }
  if (typeof node === 'function') return (node as (v: unknown) => string)(values[0]);
  return node as string;
}
