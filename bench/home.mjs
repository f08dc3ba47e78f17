// The home screen's reads, per persona, against the local service holding a
// big business: the demo plus 200 employees with a record on every day of
// the year, three jobs a day and their pay schemes (bench/payroll_year.sql),
// 300 counter payments a day (bench/transactions_year.sql), and today 19 in
// 20 of the 200 clocked in and 60 payments taken. For the owner, the supervisor, the cashier and the
// employee: every query the home screen runs under that persona's rights (the
// sidebar frame, as the desktop client opens), started together as the
// route's loader starts them; the team's day is asked with limit 200 and, when
// its counts say there is more, once more for all of it, as the home screen
// does. Prints, per persona, the wall time until every query has answered and
// the bytes, then each request's time and bytes (medians over the rounds).
// Asserts nothing.
//
//   node bench/home.mjs [rounds]
// Uses build/release/service/wirasta-service (scripts/build.sh release), or
// the binary named by WIRASTA_SERVICE_BIN; port WIRASTA_BENCH_PORT or 18796.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const rounds = Number(process.argv[2] ?? 20);
const bin = process.env.WIRASTA_SERVICE_BIN ?? join(root, 'build/release/service/wirasta-service');
const port = Number(process.env.WIRASTA_BENCH_PORT ?? 18796);
const base = `http://127.0.0.1:${port}`;
// Monday 10:00 in Jakarta, after the demo's arrivals.
const now = '2026-03-16T03:00:00.000Z';
const today = '2026-03-16';
const month = today.slice(0, 7);
const password = process.env.WIRASTA_DEMO_PASSWORD ?? 'wirasta123';

const tmp = mkdtempSync(join(tmpdir(), 'home-bench-'));
const db = join(tmp, 'year.db');
let service = null;

async function startService(...args) {
  service = spawn(bin, ['--port', String(port), '--now', now, '--db', db, ...args], { stdio: 'ignore' });
  for (let i = 0; i < 100; i++) {
    try {
      if ((await fetch(`${base}/healthz`)).ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error('bench: the service did not start');
}

async function stopService() {
  if (!service) return;
  const stopped = new Promise((resolve) => service.once('exit', resolve));
  service.kill('SIGTERM');
  await stopped;
  service = null;
}

function seed(sql) {
  execFileSync('sqlite3', ['-cmd', `.parameter set :today "'${today}'"`, db], { input: sql, stdio: ['pipe', 'ignore', 'inherit'] });
}

// Today: 19 in 20 of the 200 in (with the demo's, more than the first page of
// 200), some late; 60 payments at the counter so far.
const todaySql = `
INSERT INTO attendance_records (id, organization_id, employee_id, branch_id, local_date, status, clock_in_status, score,
  meal_eligible, meal_allowance_amount, clock_in_at, clock_in_flags, clock_out_flags, needs_review, created_at, updated_at)
SELECT 'bench-today-' || e.id, e.organization_id, e.id, e.branch_id, :today,
  CASE WHEN e.rowid % 10 = 1 THEN 'late' ELSE 'present' END, 'present', 100, 1, 15000,
  :today || 'T00:30:00.000Z', '["NORMAL"]', '[]', CASE WHEN e.rowid % 10 = 1 THEN 1 ELSE 0 END, '', ''
FROM employees e WHERE e.id LIKE 'bench-emp-%' AND e.rowid % 20 <> 0;
INSERT INTO transactions (id, organization_id, branch_id, employee_id, recorded_by_user_id, number, status, amount,
  payment_type, local_date, created_at, updated_at)
WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < 60)
SELECT printf('bench-today-trx-%04d', i), organization_id, branch_id, id, user_id,
  printf('TRX-%s-%04d', replace(:today, '-', ''), i), 'posted', 25000 + i * 5000,
  CASE i % 3 WHEN 0 THEN 'cash' WHEN 1 THEN 'non_cash' ELSE 'deposit' END, :today,
  printf('%sT0%d:%02d:00.000Z', :today, 1 + i / 60, i % 60), ''
FROM seq, employees WHERE name = 'Rina Marlina';`;

async function signIn(email) {
  const res = await fetch(`${base}/api/auth/sign-in/email`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email, password }),
  });
  const token = res.headers.get('set-auth-token');
  if (!token) throw new Error(`bench: sign-in of ${email} failed (${res.status})`);
  return token;
}

async function get(token, path) {
  const started = performance.now();
  const res = await fetch(base + path, { headers: { Authorization: `Bearer ${token}` } });
  const body = await res.arrayBuffer();
  return { status: res.status, bytes: body.byteLength, ms: performance.now() - started, body };
}

const addDays = (date, days) => {
  const d = new Date(`${date}T00:00:00Z`);
  d.setUTCDate(d.getUTCDate() + days);
  return d.toISOString().slice(0, 10);
};

// The home screen's queries in the sidebar frame, each under its condition.
function plan(persona, me) {
  const holds = (key) => me.permissions.includes(key);
  const module = (key) => me.modules.includes(key);
  const day = (from, to, limit) => `from=${from}&to=${to}&limit=${limit}`;
  const q = [];
  const add = (name, path, when = true) => when && q.push({ name, path });
  add('today snapshot', '/api/attendance/today',
    ['attendance.clock_in', 'attendance.clock_out', 'attendance.view_own', 'attendance.view_all'].some(holds));
  if (persona === 'owner' || persona === 'supervisor') {
    add('employees', '/api/employees', module('employees') && (persona === 'supervisor' || holds('attendance.view_all')));
    add('team records today', `/api/attendance/records?${day(today, today, 200)}`, holds('attendance.view_all'));
    add('review count', '/api/attendance/records?needsReview=1&limit=1', module('attendance_review') && holds('attendance.review'));
    add('advance counts', '/api/cash-advances?limit=1',
      module('cash_advance') && (holds('cash_advance.approve') || holds('cash_advance.disburse')));
  }
  if (persona === 'owner') {
    add('job report of the month', `/api/reports/jobs?period=${month}`, module('reports') && holds('report.view') && module('jobs'));
    add('takings this month', `/api/transactions?${day(`${month}-01`, today, 1)}`, module('transactions'));
    add('jobs waiting', '/api/jobs?limit=50&status=in_progress', module('jobs') && holds('job.accept'));
    add('payroll periods', '/api/payroll/periods', module('payroll') && (holds('payroll.view_all') || holds('payroll.calculate')));
    for (let back = 6; back >= 0; back--) {
      const date = addDays(today, -back);
      add(`takings of ${date}`, `/api/transactions?${day(date, date, 1)}`, module('transactions'));
    }
  }
  if (persona === 'cashier') {
    add('jobs waiting', '/api/jobs?limit=50&status=in_progress', module('jobs') && holds('job.accept'));
    add('takings today', `/api/transactions?${day(today, today, 20)}`, module('transactions'));
  }
  if (persona === 'employee') {
    add('jobs today', `/api/jobs?${day(today, today, 5)}`, module('jobs'));
    add('own pay', '/api/payroll/me', module('payroll') && holds('payroll.view_own'));
    add('advance counts', '/api/cash-advances?limit=1', module('cash_advance') && holds('cash_advance.view_own'));
    add('own records', `/api/attendance/records?employeeId=${me.employee?.id}&limit=30`, module('attendance') && !!me.employee);
  }
  return q;
}

// One home screen: every query at once; the team's day asks again for the
// whole day when its first page came short.
async function openHome(token, queries) {
  const started = performance.now();
  const answers = await Promise.all(
    queries.map(async ({ name, path }) => {
      const first = await get(token, path);
      if (first.status !== 200) throw new Error(`bench: ${name} answered ${first.status}`);
      const out = [{ name, ...first }];
      if (name === 'team records today') {
        const page = JSON.parse(Buffer.from(first.body).toString());
        if (page.counts.total > page.records.length) {
          const whole = await get(token, path.replace('limit=200', `limit=${page.counts.total}`));
          out.push({ name: `team records today, all ${page.counts.total}`, ...whole });
        }
      }
      return out;
    }),
  );
  return { wall: performance.now() - started, requests: answers.flat() };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

try {
  await startService('--seed-demo');
  await stopService();
  for (const file of ['payroll_year.sql', 'transactions_year.sql']) seed(readFileSync(join(root, 'bench', file), 'utf8'));
  seed(todaySql);
  await startService();
  const personas = {
    owner: 'owner@wirasta.test',
    supervisor: 'supervisor@wirasta.test',
    cashier: 'kasir@wirasta.test',
    employee: 'karyawan@wirasta.test',
  };
  console.log(`${rounds} rounds per persona, loopback, service clock ${now}; medians`);
  for (const [persona, email] of Object.entries(personas)) {
    const token = await signIn(email);
    const me = JSON.parse(Buffer.from((await get(token, '/api/me')).body).toString());
    const queries = plan(persona, me);
    await openHome(token, queries); // warm: the first read of a day may write (absences, periods)
    const runs = [];
    for (let i = 0; i < rounds; i++) runs.push(await openHome(token, queries));
    const bytes = runs[0].requests.reduce((sum, r) => sum + r.bytes, 0);
    console.log(
      `\n${persona} (${email}): ${runs[0].requests.length} requests, all answered in ${median(runs.map((r) => r.wall)).toFixed(1)} ms, ${bytes} bytes`,
    );
    for (const [i, r] of runs[0].requests.entries()) {
      const ms = median(runs.map((run) => run.requests[i].ms));
      console.log(`  ${r.name.padEnd(34)} ${ms.toFixed(1).padStart(7)} ms ${String(r.bytes).padStart(8)} bytes`);
    }
  }
} finally {
  await stopService();
  rmSync(tmp, { recursive: true, force: true });
}
