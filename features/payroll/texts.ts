// Texts of the pay settings and the attendance bonus: the catalogue groups
// `paySettings` and `payrollBonus`.
import { template } from '../../core/catalogue/translate';

export const paySettings = {
  title: 'Aturan gaji',
  autoAcceptOwn: 'Terima otomatis pekerjaan sendiri',
  jobSaveFailed: 'Gagal menyimpan pekerjaan.',
  employeePay: 'Gaji karyawan',
  employeePayFailed: 'Gagal memuat gaji. Coba lagi.',
  setEmployeePay: 'Atur gaji karyawan',
  links: 'Pengaturan lain',
  bonusLink: 'Bonus kehadiran',
  branchesLink: 'Cabang dan jam kerja',
  scheme: { fixed: 'Gaji harian', percentage: 'Persentase', hybrid: 'Campuran' },
  notSet: 'Belum diatur',
  perDay: '/hari',
  jobRateCount: template((v: { count: number }) => `${v.count} jenis`),
} as const;

export const payrollBonus = {
  title: 'Bonus kehadiran',
  loadFailed: 'Gagal memuat aturan bonus.',
  description: 'Bonus otomatis untuk karyawan yang rajin masuk. Dihitung setiap bulan bersama gaji.',
  enabled: 'Aktifkan bonus kehadiran',
  amount: 'Besar bonus',
  amountPlaceholder: '200.000',
  minPresentDays: 'Minimal hari masuk',
  absentLimit: 'Batas alpa',
  daysCaption: 'Dapat bonus kalau masuk sebanyak ini atau lebih dalam sebulan. Kalau alpa mencapai angka ini, bonus hangus.',
  presentStatuses: 'Dihitung sebagai masuk',
  absentStatuses: 'Dihitung sebagai alpa',
  missingDaysNote: 'Hari kerja yang sudah lewat tanpa absen ikut dihitung alpa.',
  saveRule: 'Simpan aturan',
  saving: 'Menyimpan…',
  invalid: 'Besar bonus tidak valid.',
  amountNeeded: 'Isi besar bonus dulu.',
  presentNeeded: 'Pilih minimal satu status masuk.',
  ruleSaved: 'Aturan bonus disimpan.',
  saveFailed: 'Gagal menyimpan aturan bonus.',
  perEmployee: 'Bonus per karyawan',
  perEmployeeHint: 'Kosongkan untuk ikut besar bonus di atas. Isi Rp0 kalau karyawan tidak ikut bonus.',
  noEmployees: 'Belum ada karyawan.',
  followRule: 'Ikut aturan',
  save: 'Simpan',
  employeeSaved: 'Bonus karyawan disimpan.',
} as const;
