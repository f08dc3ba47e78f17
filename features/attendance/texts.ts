// Texts of the attendance feature: the catalogue group `attendance`. The
// status and clock-evaluation reason labels are shared by the branch rule
// preview and clocking in.

/** The offline queue's messages; the clock flow shows them to the user. */
const queue = {
  databaseMissing: 'IndexedDB tidak tersedia',
  databaseFailed: 'IndexedDB gagal',
  full: 'Antrian luring penuh',
  transactionAborted: 'Transaksi antrian batal',
  transactionFailed: 'Transaksi antrian gagal',
  sessionMoved: 'Sesi berpindah',
  networkFailed: 'Jaringan gagal',
  sendFailed: 'Gagal mengirim',
} as const;

export const attendance = {
  queue,
  status: {
    present: 'Hadir',
    late: 'Telat',
    halfDay: 'Setengah hari',
    absent: 'Alpa',
    leave: 'Cuti',
    sick: 'Sakit',
    permission: 'Izin',
    holiday: 'Libur',
    incomplete: 'Belum pulang',
    reviewRequired: 'Perlu dicek',
    rejected: 'Ditolak',
  },
  reason: {
    ok: 'Dalam jendela jam',
    tooEarly: 'Terlalu awal',
    afterWindow: 'Di luar jam',
    nonWorkingDay: 'Hari non-kerja',
    outsideGeofence: 'Di luar area cabang',
    lowGpsAccuracy: 'Akurasi GPS terlalu rendah',
    branchCoordsMissing: 'Koordinat cabang belum diisi',
    noWindow: 'Belum ada jendela jam',
  },
} as const;
