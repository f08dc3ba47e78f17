// Milliseconds, in headless Chromium, from opening the review list
// (/attendance/review, phone size) and the attendance desk (/attendance,
// desktop size, "Tim" side) until their 200 rows are on screen, with the
// service's answers played from memory so only the interface is measured
// (bench/interface-browser.mjs; the phone size uses the same desktop build).
//
//   node bench/review-render.mjs [rounds]
import { benchPrincipal, notFound, repeat, timeNavigation, withInterface } from './interface-browser.mjs';

const rounds = Number(process.argv[2] ?? 10);

const me = benchPrincipal({
  name: 'Dewi Lestari',
  email: 'supervisor@wirasta.test',
  role: { slug: 'supervisor', name: 'Supervisor' },
  permissions: ['attendance.review', 'attendance.correct', 'attendance.view_all', 'attendance.view_own'],
  modules: ['home', 'attendance', 'attendance_review', 'employees'],
  employee: { id: 'emp-dewi', branchId: 'br', status: 'active', attendanceRequired: 1 },
});
const record = (i) => ({
  id: `rec-${i}`, employeeId: `emp-${i}`, branchId: 'br', localDate: '2026-03-14', status: 'late', score: 75,
  mealEligible: true, mealAllowanceAmount: 15000, clockInAt: '2026-03-14T01:35:00.000Z', clockInDeviceAt: null,
  clockInLatitude: -6.2, clockInLongitude: 106.9, clockInAccuracyM: 10, clockInDistanceM: 20, clockInGeofenceOk: true,
  clockInAccuracyOk: true, clockInHasSelfie: true, clockInFlags: i % 3 ? ['NORMAL'] : ['OUTSIDE_GEOFENCE'], clockOutAt: null,
  clockOutDeviceAt: null, clockOutLatitude: null, clockOutLongitude: null, clockOutAccuracyM: null, clockOutDistanceM: null,
  clockOutGeofenceOk: null, clockOutAccuracyOk: null, clockOutHasSelfie: false, clockOutFlags: [], createdAt: '2026-03-14T01:35:00.000Z',
  updatedAt: '2026-03-14T01:35:00.000Z', employeeDisplayName: `Karyawan Uji ${String(i).padStart(3, '0')}`, branchName: 'Jakarta', needsReview: true,
});
const list = { records: Array.from({ length: 200 }, (_, i) => record(i)), counts: { total: 250, present: 0, late: 250, halfDay: 0 } };

function answer(url) {
  const { pathname } = new URL(url);
  if (pathname === '/api/me') return me;
  if (pathname === '/api/attendance/records') return list;
  if (pathname === '/api/attendance/today') return { record: null, open: false, employee: null, branch: null, evaluation: null, staleOpen: null };
  return notFound;
}

await withInterface(answer, async (page) => {
  const time = async (path, size, rows) => {
    await page.setViewportSize(size);
    return repeat(rounds, () => timeNavigation(page, path, () => rows().nth(199).waitFor()));
  };
  const review = await time('/attendance/review', { width: 390, height: 844 }, () => page.getByRole('link', { name: /Karyawan Uji/ }));
  const desk = await time('/attendance', { width: 1440, height: 900 }, () => page.getByRole('button', { name: /Karyawan Uji/ }));
  console.log(`${rounds} rounds, 200 rows each, from the address change to the 200th row on screen`);
  console.log(`review list  median ${review.median} ms  worst ${review.worst} ms`);
  console.log(`desk         median ${desk.median} ms  worst ${desk.worst} ms`);
});
