export const app = {
  name: 'Wirasta',
  tagline: 'Absensi, Pekerjaan & Gaji Karyawan',
} as const;

export const common = {
  retry: 'Coba lagi',
  back: 'Kembali',
  close: 'Tutup',
  cancel: 'Batal',
  emptyValue: '—',
  yes: 'Ya',
  no: 'Tidak',
  loading: 'Memuat…',
  errorTitle: 'Terjadi kesalahan',
  errorDescription: 'Tampilan ini gagal dimuat. Coba buka ulang halaman.',
  notConnected: 'Belum terhubung',
  open: 'Buka',
  openFailed: 'Tidak ada aplikasi untuk membuka berkas ini.',
  openError: 'Gagal membuka berkas.',
  today: 'Hari ini',
  yesterday: 'Kemarin',
  saveFailed: 'Gagal menyimpan berkas',
  saveNeedsUpdate: 'Perbarui aplikasi untuk menyimpan berkas.',
  photoUnavailable: 'Foto tidak tersedia',
  pickEmployee: 'Pilih karyawan',
  allEmployeesAdded: 'Semua karyawan sudah ditambahkan.',
} as const;
