// Texts of the attendance feature: the catalogue group `attendance`.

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
} as const;
