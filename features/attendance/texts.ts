// Texts of the attendance feature.

/** The offline queue's messages; the clock flow shows them to the user. */
export const attendanceQueue = {
  databaseMissing: 'IndexedDB tidak tersedia',
  databaseFailed: 'IndexedDB gagal',
  full: 'Antrian luring penuh',
  transactionAborted: 'Transaksi antrian batal',
  transactionFailed: 'Transaksi antrian gagal',
  sessionMoved: 'Sesi berpindah',
  networkFailed: 'Jaringan gagal',
  sendFailed: 'Gagal mengirim',
} as const;
