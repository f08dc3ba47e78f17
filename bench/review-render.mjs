// Milliseconds, in headless Chromium, from opening the review list
// (/attendance/review, phone size) and the attendance desk (/attendance,
// desktop size, "Tim" side) until their 200 rows are on screen, with the
// service's answers played from memory so only the interface is measured.
// Uses the desktop test build of the interface (build/test/shell/ui; the
// phone size uses the same build).
//
//   node bench/review-render.mjs [rounds]
// Uses /usr/bin/chromium, or the browser named by WIRASTA_CHROMIUM.
import { readFile } from 'node:fs/promises';
import { extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = fileURLToPath(new URL('..', import.meta.url));
const ui = join(root, 'build/test/shell/ui');
const rounds = Number(process.argv[2] ?? 10);
const executablePath = process.env.WIRASTA_CHROMIUM ?? '/usr/bin/chromium';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml', '.woff2': 'font/woff2' };

const me = {
  user: { name: 'Dewi Lestari', email: 'supervisor@wirasta.test' },
  profile: { displayName: 'Dewi Lestari', hasAvatar: false },
  disabled: false,
  platformOwner: false,
  activeOrganizationId: 'org',
  memberships: [{ organizationId: 'org', roleName: 'Supervisor', organization: { name: 'Bengkel Maju Jaya', timezone: 'Asia/Jakarta' } }],
  role: { slug: 'supervisor', name: 'Supervisor' },
  permissions: ['attendance.review', 'attendance.correct', 'attendance.view_all', 'attendance.view_own'],
  modules: ['home', 'attendance', 'attendance_review', 'employees'],
  employee: { id: 'emp-dewi', branchId: 'br', status: 'active', attendanceRequired: 1 },
};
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
  return { error: { code: 'NOT_FOUND', message: 'Data tidak ditemukan.' } };
}

const cors = {
  'access-control-allow-origin': 'http://bench.local',
  'access-control-allow-headers': 'authorization, content-type, accept',
  'access-control-allow-methods': 'GET, POST, OPTIONS',
};

const browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--disable-gpu'] });
try {
  const context = await browser.newContext({ timezoneId: 'Asia/Jakarta', locale: 'id-ID' });
  await context.addInitScript(() => localStorage.setItem('wirasta.auth', JSON.stringify({ state: { token: 'bench' }, version: 0 })));
  await context.route('http://127.0.0.1:18787/**', (route) =>
    route.request().method() === 'OPTIONS'
      ? route.fulfill({ status: 204, headers: cors })
      : route.fulfill({ json: answer(route.request().url()), headers: cors }),
  );
  await context.route('http://bench.local/**', async (route) => {
    const { pathname } = new URL(route.request().url());
    const file = extname(pathname) ? pathname : '/index.html';
    route.fulfill({ body: await readFile(join(ui, file)), contentType: types[extname(file)] ?? 'application/octet-stream' });
  });
  const page = await context.newPage();
  const time = async (path, size, rows) => {
    const runs = [];
    for (let i = 0; i < rounds; i += 1) {
      await page.setViewportSize(size);
      await page.goto('http://bench.local/profile');
      await page.waitForLoadState('networkidle');
      const start = Date.now();
      await page.evaluate((to) => {
        history.pushState({}, '', to);
        dispatchEvent(new PopStateEvent('popstate'));
      }, path);
      await rows().nth(199).waitFor();
      runs.push(Date.now() - start);
    }
    runs.sort((a, b) => a - b);
    return { median: runs[Math.floor(runs.length / 2)], worst: runs.at(-1) };
  };
  const review = await time('/attendance/review', { width: 390, height: 844 }, () => page.getByRole('link', { name: /Karyawan Uji/ }));
  const desk = await time('/attendance', { width: 1440, height: 900 }, () => page.getByRole('button', { name: /Karyawan Uji/ }));
  console.log(`${rounds} rounds, 200 rows each, from the address change to the 200th row on screen`);
  console.log(`review list  median ${review.median} ms  worst ${review.worst} ms`);
  console.log(`desk         median ${desk.median} ms  worst ${desk.worst} ms`);
} finally {
  await browser.close();
}
