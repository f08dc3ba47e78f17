// Texts of the sign-in, registration, password-reset, onboarding and
// disabled-account screens.
export const auth = {
  brandHeadline: 'Absen, kerja, kasbon, gaji. Satu tempat.',
  vendorLine: 'wirasta.id — dibuat untuk usaha kecil Indonesia',
  signInTitle: 'Masuk',
  signInSubmit: 'Masuk',
  email: 'Email',
  emailPlaceholder: 'nama@usaha.co.id',
  password: 'Kata sandi',
  showPassword: 'Tampilkan kata sandi',
  forgotPasswordLink: 'Lupa kata sandi?',
  noAccount: 'Belum punya akun?',
  registerLink: 'Daftar sebagai Owner',
  privacyLink: 'Kebijakan privasi',
  notConfigured:
    'Aplikasi rilis belum terhubung ke server. Isi origin HTTPS server di pengaturan build apiOrigin (build-settings.json) atau variabel WIRASTA_API_ORIGIN, lalu build ulang.',
  registerTitleWide: 'Buat akun',
  registerLeadWide: 'Pendaftaran ini untuk membuat usaha. Karyawan masuk dengan akun dari Owner.',
  registerTitleNarrow: 'Daftar usaha',
  registerLeadNarrow: 'Akun pertama jadi Owner.',
  name: 'Nama',
  namePlaceholder: 'Nama lengkap',
  newPasswordPlaceholder: 'Minimal 8 karakter',
  registerSubmit: 'Daftar',
  haveAccount: 'Sudah punya akun?',
  signInLink: 'Masuk',
  signOut: 'Keluar',
  resetTitle: 'Atur ulang kata sandi',
  resetSubmit: 'Kirim tautan',
  resetSent: 'Jika email terdaftar, tautan sudah dikirim.',
  backToSignIn: 'Kembali ke masuk',
  errors: {
    emailRequired: 'Email wajib diisi.',
    emailInvalid: 'Format email tidak valid.',
    passwordTooShort: 'Kata sandi minimal 8 karakter.',
    nameTooShort: 'Nama minimal 2 huruf.',
    rateLimited: 'Terlalu banyak percobaan. Tunggu sebentar, lalu coba lagi.',
    unreachable: 'Tidak bisa terhubung ke server. Coba lagi.',
    wrongCredentials: 'Email atau kata sandi salah.',
    alreadyRegistered: 'Email ini sudah terdaftar. Masuk, atau pakai email lain.',
    signUpFailed: 'Tidak bisa mendaftar. Coba lagi.',
  },
} as const;

export const onboarding = {
  title: 'Buat usaha',
  name: 'Nama usaha',
  namePlaceholder: 'Contoh: Bengkel Maju',
  nameTooShort: 'Nama usaha minimal 2 huruf.',
  timezone: 'Zona waktu',
  timezoneJakarta: 'WIB — Jakarta',
  timezoneMakassar: 'WITA — Makassar',
  timezoneJayapura: 'WIT — Jayapura',
  submit: 'Buat usaha',
  failed: 'Gagal membuat usaha.',
} as const;

export const disabled = {
  title: 'Akun dinonaktifkan',
  body: 'Hubungi Owner.',
} as const;
