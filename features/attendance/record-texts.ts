// Texts of the record screen, the review list and the attendance desk (part
// of the catalogue group `attendance`), and the staff day chips (group `team`).
import { template } from '../../core/catalogue/translate';

type Change = { old: string; new: string };

export const record = {
  notFound: 'Catatan tidak ditemukan.',
  forbidden: 'Tidak punya izin.',
  needsReview: 'Perlu dicek',
  markReviewed: 'Tandai sudah dicek',
  markedReviewed: 'Absen ditandai sudah dicek.',
  markReviewedFailed: 'Gagal menandai absen.',
  selfieIn: 'Selfie masuk',
  selfieOut: 'Selfie pulang',
  noPhoto: 'Tidak ada foto',
  evidence: 'Bukti',
  rows: {
    status: 'Status',
    branch: 'Cabang',
    meal: 'Uang makan',
    noMeal: 'Tidak berhak',
    location: 'Lokasi',
    insideArea: 'Di dalam area cabang',
    outsideArea: 'Di luar area cabang',
    distanceToBranch: 'Jarak ke cabang',
    distance: 'Jarak',
    accuracy: 'Akurasi',
    accuracyLow: 'Akurasi terlalu rendah',
    score: 'Skor',
    flags: 'Tanda lokasi',
    positionHidden: 'GPS tidak ditampilkan untuk status ini.',
  },
  form: {
    title: 'Koreksi',
    status: 'Status',
    score: 'Skor',
    clockIn: 'Waktu masuk',
    clockOut: 'Waktu pulang',
    meal: 'Berhak uang makan',
    gps: 'Tandai GPS valid',
    reason: 'Alasan',
    reasonPlaceholder: 'Minimal 3 huruf',
    save: 'Simpan koreksi',
    reasonShort: 'Minimal 3 huruf',
    saveFailed: 'Gagal menyimpan koreksi.',
    noChange: 'Tidak ada perubahan.',
    saved: 'Koreksi tersimpan.',
  },
  history: {
    title: 'Riwayat koreksi',
    none: 'Belum ada',
    status: template((v: Change) => `Status ${v.old} → ${v.new}`),
    clockIn: template((v: Change) => `Jam masuk ${v.old} → ${v.new}`),
    clockOut: template((v: Change) => `Jam pulang ${v.old} → ${v.new}`),
    mealOn: 'Uang makan: berhak',
    mealOff: 'Uang makan: tidak berhak',
    score: template((v: Change) => `Skor ${v.old} → ${v.new}`),
    gps: 'GPS ditandai valid',
    other: 'Koreksi',
  },
} as const;

export const review = {
  failed: 'Gagal memuat tinjauan absensi. Coba lagi.',
  noMatch: 'Tidak ada yang cocok.',
  empty: 'Tidak ada catatan yang perlu ditinjau.',
  showing: template((v: { n: number; total: number }) => `Menampilkan ${v.n} dari ${v.total}`),
  today: 'Hari ini',
  yesterday: 'Kemarin',
  screenTitle: 'Tim',
} as const;

export const desk = {
  evidenceTitle: 'Bukti absensi',
  pick: 'Pilih absen untuk melihat bukti',
  emptyToday: 'Belum ada absen hari ini.',
  clockIn: 'Masuk',
  viewSwitch: 'Tampilan absen',
  self: 'Saya',
  team: 'Tim',
} as const;

export const team = {
  filters: {
    label: 'Saring tim',
    all: 'Semua',
    present: 'Hadir',
    late: 'Telat',
    notYet: 'Belum',
    review: 'Perlu dicek',
  },
  notYet: 'Belum',
  notRequired: 'Tidak wajib absen',
} as const;
