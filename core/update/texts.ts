import { template } from '../catalogue/translate';

export const update = {
  title: template((v: { version: string }) => `Versi ${v.version} tersedia`),
  intro: 'Pembaruan diunduh dan dipasang, lalu aplikasi dibuka ulang. Data Anda tidak berubah.',
  failed: 'Pembaruan belum terpasang. Periksa internet, lalu coba lagi.',
  downloading: 'Mengunduh pembaruan…',
  downloadingPercent: template((v: { percent: number }) => `Mengunduh pembaruan… ${v.percent}%`),
  later: 'Nanti',
  install: 'Perbarui sekarang',
} as const;
