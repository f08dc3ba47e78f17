// Checked by `tsc -p tsconfig.json`, not run: each expected-error mark below
// must sit on a real type error, or the check fails.
import { createTranslator, t, template, type TextKey } from './translate';

const table = {
  greeting: 'Halo',
  update: {
    title: template((v: { version: string }) => `Versi ${v.version} tersedia`),
    progress: template((v: { done: number; total: number }) => `${v.done} dari ${v.total}`),
  },
  team: { filters: { present: 'Hadir' } },
} as const;

const tr = createTranslator(() => table);

// Fixed texts and templates with one and two values.
tr('greeting');
tr('team.filters.present');
tr('update.title', { version: '1.2.0' });
tr('update.progress', { done: 1, total: 3 });

// @ts-expect-error: unknown key
tr('greting');
// @ts-expect-error: a group is not an entry
tr('team.filters');
// @ts-expect-error: a template without its values
tr('update.title');
// @ts-expect-error: a missing value of a two-value template
tr('update.progress', { done: 1 });
// @ts-expect-error: a value of the wrong type
tr('update.title', { version: 2 });
// @ts-expect-error: a misspelt value name
tr('update.title', { versoin: '1.2.0' });
// @ts-expect-error: values given to a fixed text
tr('greeting', { version: '1' });

const either = Math.random() > 0.5 ? ('greeting' as const) : ('update.title' as const);
// @ts-expect-error: a key that may be a template cannot be used without knowing which
tr(either);

const fixed: TextKey<typeof table> = 'team.filters.present';
tr(fixed as 'greeting' | 'team.filters.present');

// A template takes one or two values.
template((v: { a: string }) => v.a);
template((v: { a: string; b: number }) => `${v.a}${v.b}`);
// @ts-expect-error: three values
template((v: { a: string; b: string; c: string }) => v.a + v.b + v.c);
// @ts-expect-error: no values
template((_v: Record<never, string>) => 'tetap');

// The app's own catalogue goes through the same checks.
t('common.retry');
// @ts-expect-error: unknown key in the app's catalogue
t('common.nonexistent');
