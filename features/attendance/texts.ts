// Labels of the attendance status and clock-evaluation reason vocabularies,
// shared by the branch rule preview and clocking in.

export const attendance = {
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
