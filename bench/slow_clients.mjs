// Latency of GET /healthz and of a signed-in GET /api/me while the service
// holds many bad clients: `stalled` connections that announce a request body
// and never send it, and `idle` kept-alive connections that sent one request
// and then nothing. A connection the service closes is opened again at once,
// so the pressure stays for the whole run. Prints the figures; asserts nothing.
//
//   node bench/slow_clients.mjs <base-url> <token> [stalled=64] [idle=64] [samples=40]
import net from 'node:net';
import http from 'node:http';

const [base, token, stalledCount = '64', idleCount = '64', sampleCount = '40'] = process.argv.slice(2);
const { hostname, port } = new URL(base);
const stalledHead =
  'POST /api/auth/sign-in/email HTTP/1.1\r\nHost: bench\r\nContent-Type: application/json\r\n' +
  'Content-Length: 12000000\r\n\r\n{"email"';
const idleRequest = 'GET /healthz HTTP/1.1\r\nHost: bench\r\n\r\n';

let reopened = 0;
let stopping = false;

function hold(firstBytes) {
  const socket = net.connect({ host: hostname, port: Number(port) }, () => socket.write(firstBytes));
  socket.on('data', () => {});
  socket.on('error', () => {});
  socket.on('close', () => {
    if (!stopping) {
      reopened += 1;
      hold(firstBytes);
    }
  });
  return socket;
}

function timedGet(path, headers) {
  return new Promise((resolve) => {
    const start = process.hrtime.bigint();
    const req = http.get({ host: hostname, port, path, headers, agent: false }, (res) => {
      res.resume();
      res.on('end', () => resolve({ ms: Number(process.hrtime.bigint() - start) / 1e6, status: res.statusCode }));
    });
    req.setTimeout(20_000, () => req.destroy(new Error('timeout')));
    req.on('error', () => resolve({ ms: Number(process.hrtime.bigint() - start) / 1e6, status: 0 }));
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];

const sockets = [];
for (let i = 0; i < Number(stalledCount); i += 1) sockets.push(hold(stalledHead));
for (let i = 0; i < Number(idleCount); i += 1) sockets.push(hold(idleRequest));
await sleep(500);

const results = { healthz: [], me: [] };
let failures = 0;
// A service that cannot answer at all still gets a report after a minute.
const giveUpAt = Date.now() + 60_000;
for (let i = 0; i < Number(sampleCount) && Date.now() < giveUpAt; i += 1) {
  const health = await timedGet('/healthz', {});
  const me = await timedGet('/api/me', { Authorization: `Bearer ${token}` });
  if (health.status !== 200 || me.status !== 200) failures += 1;
  results.healthz.push(health.ms);
  results.me.push(me.ms);
  await sleep(100);
}
stopping = true;
for (const socket of sockets) socket.destroy();

console.log(
  `held: ${stalledCount} stalled + ${idleCount} idle connections (${reopened} reopened after the service closed them);` +
    ` ${results.healthz.length} rounds`,
);
console.log(`${'endpoint'.padEnd(14)} ${'median'.padStart(10)} ${'p90'.padStart(10)} ${'slowest'.padStart(10)}`);
for (const [name, times] of Object.entries(results)) {
  const sorted = [...times].sort((a, b) => a - b);
  const cells = [percentile(sorted, 50), percentile(sorted, 90), sorted.at(-1)].map((ms) => `${ms.toFixed(1)}ms`.padStart(10));
  console.log(`${name.padEnd(14)} ${cells.join(' ')}`);
}
if (failures) console.log(`${failures} of ${results.healthz.length} rounds had a failed or timed-out call`);
process.exit(0);
