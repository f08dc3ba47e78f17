import { describe, expect, it } from 'vitest';
import { createTranslator, t, template } from './translate';

const tr = createTranslator(() => ({
  greeting: 'Halo',
  update: {
    title: template((v: { version: string }) => `Versi ${v.version} tersedia`),
    progress: template((v: { done: number; total: number }) => `${v.done} dari ${v.total}`),
  },
  team: { filters: { present: 'Hadir' } },
}));

describe('translate', () => {
  it('reads fixed texts at any depth and fills templates of one and two values', () => {
    expect(tr('greeting')).toBe('Halo');
    expect(tr('team.filters.present')).toBe('Hadir');
    expect(tr('update.title', { version: '0.3.0' })).toBe('Versi 0.3.0 tersedia');
    expect(tr('update.progress', { done: 2, total: 5 })).toBe('2 dari 5');
  });

  it('serves the shared texts of the app catalogue', () => {
    expect(t('app.name')).toBe('Wirasta');
    expect(t('common.loading')).toBe('Memuat…');
    expect(t('common.yesterday')).toBe('Kemarin');
  });
});
