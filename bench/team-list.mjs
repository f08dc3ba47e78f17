// The "Tim" board with 5 000 employees in headless Chromium, with the
// service's answers played from memory so only the interface is measured:
//   - time to first row: from the address change to /employees until the
//     first employee's row is in the page;
//   - scrolling: the list is scrolled from top to bottom at a steady speed
//     for three seconds (then on to the last employee); every frame is timed
//     with requestAnimationFrame and a frame that took longer than one
//     refresh counts the refreshes it missed as dropped;
//   - search: from clearing "Cari nama" (one employee found) until the whole
//     list is back.
// The desk (1440×900, the table) and the wide rail's split (1100×800, the
// rows), in the browser of bench/interface-browser.mjs.
//
//   node bench/team-list.mjs [rounds]
import { benchPrincipal, notFound, settleOnProfile, withInterface } from './interface-browser.mjs';

const rounds = Number(process.argv[2] ?? 5);
const total = 5000;

const me = benchPrincipal({
  name: 'Budi Santoso',
  email: 'owner@wirasta.test',
  role: { slug: 'admin', name: 'Pemilik' },
  permissions: ['organization.manage', 'employee.view_all', 'employee.create', 'employee.update', 'attendance.view_all', 'attendance.review'],
  modules: ['home', 'attendance', 'attendance_review', 'employees'],
});
const roles = [
  { id: 'role-mech', name: 'Mekanik', slug: 'mechanic', assignable: true },
  { id: 'role-admin', name: 'Pemilik', slug: 'admin', assignable: false },
];
const branches = [
  { id: 'br-1', name: 'Jakarta Timur', isActive: true },
  { id: 'br-2', name: 'Bekasi', isActive: true },
];
const pad = (i) => String(i).padStart(5, '0');
const employees = Array.from({ length: total }, (_, i) => ({
  id: `emp-${pad(i)}`,
  displayName: `Karyawan Bench ${pad(i)}`,
  phone: '0812-0000-0000',
  employeeCode: `BN-${pad(i)}`,
  status: 'active',
  role: { id: 'role-mech', name: 'Mekanik' },
  branch: branches[i % 2],
  avatarVersion: null,
}));
// Today's records for the first 200 (the list's limit), so the status column
// mixes record pills with "Belum".
const records = employees.slice(0, 200).map((e, i) => ({
  id: `rec-${i}`, employeeId: e.id, branchId: e.branch.id, localDate: '2026-03-16', status: i % 4 ? 'present' : 'late', score: 100,
  mealEligible: true, mealAllowanceAmount: 15000, clockInAt: '2026-03-16T00:55:00.000Z', clockInDeviceAt: null,
  clockInLatitude: -6.2, clockInLongitude: 106.9, clockInAccuracyM: 10, clockInDistanceM: 20, clockInGeofenceOk: true,
  clockInAccuracyOk: true, clockInHasSelfie: true, clockInFlags: ['NORMAL'], clockOutAt: null, clockOutDeviceAt: null,
  clockOutLatitude: null, clockOutLongitude: null, clockOutAccuracyM: null, clockOutDistanceM: null, clockOutGeofenceOk: null,
  clockOutAccuracyOk: null, clockOutHasSelfie: false, clockOutFlags: [], createdAt: '2026-03-16T00:55:00.000Z',
  updatedAt: '2026-03-16T00:55:00.000Z', employeeDisplayName: e.displayName, branchName: e.branch.name, needsReview: false,
}));
const list = JSON.stringify({ employees, roles, branches });
const dayRecords = JSON.stringify({ records, counts: { total: records.length, present: 150, late: 50, halfDay: 0 } });

function answer(url) {
  const { pathname } = new URL(url);
  if (pathname === '/api/me') return JSON.stringify(me);
  if (pathname === '/api/employees') return list;
  if (pathname === '/api/attendance/records') return dayRecords;
  return notFound;
}

// In the page: resolves with the milliseconds until a link holding `text`
// is in the document (or, with `gone`, until none is), checked every frame.
function linkWait({ text, gone = false, action = '' }) {
  const found = () =>
    document.evaluate(`//a[contains(., "${text}")]`, document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue;
  const start = performance.now();
  // The action runs after the clock starts: an address change or a typed letter.
  if (action) (0, eval)(action);
  return new Promise((resolve, reject) => {
    const check = () => {
      if (Boolean(found()) !== gone) resolve(performance.now() - start);
      else if (performance.now() - start > 120_000) reject(new Error(`no ${text}`));
      else requestAnimationFrame(check);
    };
    check();
  });
}

// In the page: scrolls the list's scroller from top to bottom over `ms` and
// times every frame.
function scrollAndTime({ ms, firstName, lastName }) {
  const row = document.evaluate(`//a[contains(., "${firstName}")]`, document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue;
  // The nearest scrolling ancestor of the list.
  let scroller = document.scrollingElement;
  for (let node = row.parentElement; node; node = node.parentElement) {
    if (/(auto|scroll)/.test(getComputedStyle(node).overflowY) && node.scrollHeight > node.clientHeight) {
      scroller = node;
      break;
    }
  }
  return new Promise((resolve) => {
    const frames = [];
    let start;
    let last;
    const step = (now) => {
      if (start === undefined) start = now;
      if (last !== undefined) frames.push(now - last);
      last = now;
      const progress = Math.min(1, (now - start) / ms);
      // The height grows while a windowed list measures its rows: aim at the current end.
      scroller.scrollTop = progress * (scroller.scrollHeight - scroller.clientHeight);
      if (progress < 1) requestAnimationFrame(step);
      else requestAnimationFrame(settle);
    };
    // Untimed: rows measured on the way may have moved the end; follow it to the last row.
    const settle = () => {
      scroller.scrollTop = scroller.scrollHeight;
      const last = document.evaluate(`//a[contains(., "${lastName}")]`, document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null);
      if (last.singleNodeValue) resolve(frames);
      else requestAnimationFrame(settle);
    };
    requestAnimationFrame(step);
  });
}

function summarize(frames) {
  const refresh = [...frames].sort((a, b) => a - b)[Math.floor(frames.length / 2)] > 20 ? 33.3 : 16.7;
  let dropped = 0;
  for (const f of frames) dropped += Math.max(0, Math.round(f / refresh) - 1);
  return { frames: frames.length, dropped, worst: Math.round(Math.max(...frames)) };
}

const median = (values) => Math.round([...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]);

await withInterface(answer, async (page) => {
  const firstName = `Karyawan Bench ${pad(0)}`;
  const lastName = `Karyawan Bench ${pad(total - 1)}`;

  const measure = async (size) => {
    const first = [];
    const dropped = [];
    const worst = [];
    const frames = [];
    const search = [];
    for (let i = 0; i < rounds; i += 1) {
      await page.setViewportSize(size);
      await settleOnProfile(page);
      first.push(
        await page.evaluate(linkWait, {
          text: firstName,
          action: "history.pushState({}, '', '/employees'); dispatchEvent(new PopStateEvent('popstate'));",
        }),
      );
      // Let the records' pills land before scrolling.
      await page.waitForLoadState('networkidle');
      await page.waitForTimeout(300);
      const s = summarize(await page.evaluate(scrollAndTime, { ms: 3000, firstName, lastName }));
      dropped.push(s.dropped);
      worst.push(s.worst);
      frames.push(s.frames);
      // One employee found, then the search cleared: the whole list comes back.
      await page.getByRole('searchbox', { name: 'Cari nama' }).fill('bench 04999');
      await page.evaluate(linkWait, { text: firstName, gone: true });
      // The clearing goes in as the field's own input event, inside the timed page call.
      const typing = page.evaluate(linkWait, {
        text: firstName,
        action:
          "const box = document.querySelector('input[type=search]');" +
          "Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(box, '');" +
          "box.dispatchEvent(new Event('input', { bubbles: true }));",
      });
      search.push(await typing);
    }
    return { first: median(first), dropped: median(dropped), worst: median(worst), frames: median(frames), search: median(search) };
  };

  console.log(`${total} employees, ${rounds} rounds each, medians`);
  for (const [label, size] of [
    ['desktop 1440×900 (table)', { width: 1440, height: 900 }],
    ['wide rail 1100×800 (split, rows)', { width: 1100, height: 800 }],
  ]) {
    const m = await measure(size);
    console.log(`${label}`);
    console.log(`  first row on screen      ${m.first} ms after the address change`);
    console.log(`  scrolling to the end     ${m.dropped} dropped frames of ${m.frames + m.dropped} (worst frame ${m.worst} ms) in 3 s`);
    console.log(`  search cleared           ${m.search} ms until the whole list is back`);
  }
});
