// Texts of the device inputs: the position reader's errors and the photo
// capture sheet.
export const device = {
  gps: {
    notMobile: 'Absen GPS hanya di HP.',
    permissionDenied: 'Izin lokasi ditolak. Aktifkan di pengaturan perangkat, lalu coba lagi.',
    unavailable: 'GPS tidak tersedia. Pastikan lokasi perangkat menyala.',
    unreadable: 'Lokasi tidak terbaca. Nyalakan GPS, lalu coba lagi.',
  },
  camera: {
    defaultTitle: 'Foto absensi',
    capture: 'Ambil foto',
    retake: 'Ulang',
    submit: 'Kirim',
    openPicker: 'Buka kamera',
    permissionDenied: 'Izin kamera ditolak. Aktifkan di pengaturan perangkat, lalu coba lagi.',
    unavailable: 'Kamera tidak tersedia di perangkat ini.',
    captureFailed: 'Gagal mengambil foto. Coba lagi.',
    faceStep: 'Foto wajah',
    faceHint: 'Kamera depan',
    preview: 'Pratinjau kamera',
    photo: 'Foto yang diambil',
  },
} as const;
