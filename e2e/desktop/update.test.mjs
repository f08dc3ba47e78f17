// The updater end to end: a copy of the test host in a folder of its own
// checks a loopback update server (the test build's overrides), offers
// 0.3.0, downloads an artifact signed at test time with a throwaway minisign
// key, replaces the copy and restarts into it. The artifact is a small
// script that leaves a marker, so the restart shows that the new file ran.
// A signature by another key must leave the copy byte-identical.
import { after, before, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { chmodSync, copyFileSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { HostSession, sleep } from './webdriver.mjs';

const source = resolve(process.env.WIRASTA_HOST_BINARY ?? 'build/test/shell/wirasta');
const display = process.env.WIRASTA_DESKTOP_DISPLAY ?? process.env.DISPLAY ?? ':99';
const driverPort = Number(process.env.WIRASTA_UPDATE_WEBDRIVER_PORT ?? 14445);

const work = mkdtempSync(join(tmpdir(), 'wirasta-update-e2e-'));
const keys = (name) => {
  execFileSync('minisign', ['-G', '-W', '-p', join(work, `${name}.pub`), '-s', join(work, `${name}.key`)], { stdio: 'ignore' });
  return { pub: join(work, `${name}.pub`), key: join(work, `${name}.key`) };
};
const b64 = (file) => readFileSync(file).toString('base64');

let server;
let manifest = {};
let artifact = Buffer.alloc(0);

before(async () => {
  server = createServer((request, response) => {
    if (request.url === '/unduh/latest.json') {
      response.writeHead(200, { 'content-type': 'application/json' });
      response.end(JSON.stringify(manifest));
    } else if (request.url === '/unduh/wirasta') {
      // In ten pieces with pauses, so the percentage can be watched.
      response.writeHead(200, { 'content-type': 'application/octet-stream', 'content-length': artifact.length });
      const piece = Math.ceil(artifact.length / 10);
      let at = 0;
      const next = () => {
        if (at >= artifact.length) return response.end();
        response.write(artifact.subarray(at, at + piece));
        at += piece;
        setTimeout(next, 300);
      };
      next();
    } else {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
});

after(() => {
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

// A WebKitWebDriver of this test's own, so the host it starts carries the
// update overrides in its environment.
async function startDriver(folder, publicKey) {
  const endpoint = `http://127.0.0.1:${server.address().port}/unduh/latest.json`;
  const driver = spawn('WebKitWebDriver', [`--port=${driverPort}`], {
    env: {
      ...process.env,
      DISPLAY: display,
      XDG_DATA_HOME: join(folder, 'data'),
      XDG_CACHE_HOME: join(folder, 'cache'),
      XDG_CONFIG_HOME: join(folder, 'config'),
      WIRASTA_TEST_UPDATE_ENDPOINT: endpoint,
      WIRASTA_TEST_UPDATE_PUBLIC_KEY: publicKey,
    },
    stdio: 'ignore',
  });
  const url = `http://127.0.0.1:${driverPort}`;
  for (let i = 0; i < 100; i++) {
    if (await fetch(`${url}/status`).then((r) => r.ok, () => false)) return { driver, url };
    await sleep(100);
  }
  driver.kill();
  throw new Error('WebKitWebDriver did not start');
}

// One run: a fresh copy of the host, an artifact and a manifest signed with `signer`.
async function runUpdate(name, signer, trusted) {
  const folder = join(work, name);
  const program = join(folder, 'app', 'wirasta');
  execFileSync('mkdir', ['-p', join(folder, 'app')]);
  copyFileSync(source, program);
  chmodSync(program, 0o755);
  const marker = join(folder, 'ran-0.3.0');
  artifact = Buffer.from(`#!/bin/sh\necho "$@" > '${marker}'\n# ${'0'.repeat(200_000)}\n`);
  const artifactFile = join(folder, 'artifact');
  writeFileSync(artifactFile, artifact);
  execFileSync('minisign', ['-S', '-s', signer.key, '-m', artifactFile, '-x', `${artifactFile}.minisig`], { stdio: 'ignore' });
  const port = server.address().port;
  manifest = {
    version: '0.3.0',
    notes: 'Perbaikan',
    pub_date: new Date().toISOString(),
    platforms: { 'linux-x86_64': { url: `http://127.0.0.1:${port}/unduh/wirasta`, signature: b64(`${artifactFile}.minisig`) } },
  };
  const original = readFileSync(program);
  const { driver, url } = await startDriver(folder, b64(trusted.pub));
  const session = await HostSession.start({ driverUrl: url, hostBinary: program });
  return { folder, program, marker, original, driver, session };
}

const dialogText = () => document.querySelector('[role="dialog"]')?.textContent ?? '';
const clickButton = (label) => [...document.querySelectorAll('button')].find((b) => b.textContent === label)?.click();

it('offers 0.3.0 five seconds after start, installs it and restarts into the new program', async () => {
  const vendor = keys('vendor');
  const run = await runUpdate('good', vendor, vendor);
  try {
    await run.session.waitFor(() => document.querySelector('[role="dialog"]')?.textContent.includes('Versi 0.3.0 tersedia'), {
      timeout: 20000,
      what: 'the update dialog',
    });
    await run.session.run(clickButton, 'Perbarui sekarang');
    await run.session.waitFor(() => /Mengunduh pembaruan… \d+%/.test(document.querySelector('[role="dialog"]')?.textContent ?? ''), {
      what: 'the download percentage',
    });
    for (let i = 0; i < 100 && !existsSync(run.marker); i++) await sleep(100);
    assert.ok(existsSync(run.marker), 'the restart ran the new program');
    assert.deepEqual(readFileSync(run.program), artifact);
    assert.deepEqual(readdirSync(join(run.folder, 'app')), ['wirasta'], 'no staged file left');
  } finally {
    await run.session.close().catch(() => {});
    run.driver.kill();
  }
});

it('refuses an artifact signed by another key and offers "Coba lagi"', async () => {
  const vendor = keys('vendor2');
  const stranger = keys('stranger');
  const run = await runUpdate('forged', stranger, vendor);
  try {
    await run.session.waitFor(() => document.querySelector('[role="dialog"]')?.textContent.includes('Versi 0.3.0 tersedia'), {
      timeout: 20000,
      what: 'the update dialog',
    });
    await run.session.run(clickButton, 'Perbarui sekarang');
    await run.session.waitFor(
      () => document.querySelector('[role="dialog"]')?.textContent.includes('Pembaruan belum terpasang. Periksa internet, lalu coba lagi.'),
      { what: 'the failure text' },
    );
    assert.ok(await run.session.run(() => [...document.querySelectorAll('button')].some((b) => b.textContent === 'Coba lagi')));
    assert.match(await run.session.run(dialogText), /Versi 0\.3\.0 tersedia/);
    assert.ok(readFileSync(run.program).equals(run.original), 'the copy is byte-identical');
    assert.deepEqual(readdirSync(join(run.folder, 'app')), ['wirasta'], 'no staged file left');
    assert.ok(!existsSync(run.marker));
  } finally {
    await run.session.close().catch(() => {});
    run.driver.kill();
  }
});
