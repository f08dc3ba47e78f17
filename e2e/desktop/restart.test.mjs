// plugin:process|restart starts the host again as a new process. Under the
// driver the new process waits for a session that never comes, so the test
// recognises it by its executable and data folder, then ends it.
import { it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, readlinkSync, realpathSync } from 'node:fs';
import { HostSession, postToHost, sleep } from './webdriver.mjs';

const binary = realpathSync(process.env.WIRASTA_HOST_BINARY ?? 'build/test/shell/wirasta');
const dataHome = process.env.WIRASTA_DESKTOP_DATA;

function hostProcesses() {
  const found = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      if (readlinkSync(`/proc/${name}/exe`) !== binary) continue;
      const environment = readFileSync(`/proc/${name}/environ`, 'utf8').split('\0');
      if (dataHome && !environment.includes(`XDG_DATA_HOME=${dataHome}`)) continue;
      found.push(Number(name));
    } catch {
      // gone meanwhile, or not ours to read
    }
  }
  return found;
}

it('restart starts the host again', async () => {
  const host = await HostSession.start();
  const before = hostProcesses();
  assert.equal(before.length, 1, `host processes: ${before}`);
  const answer = postToHost(host, JSON.stringify({ id: 1, cmd: 'plugin:process|restart', args: {} })).catch((e) => e);

  let started = [];
  for (let i = 0; i < 100 && started.length === 0; i++) {
    await sleep(100);
    started = hostProcesses().filter((pid) => !before.includes(pid));
  }
  try {
    assert.equal(started.length, 1, 'a new host process');
    await sleep(1000);
    assert.deepEqual(hostProcesses(), started, 'the old host ended and the new one keeps running');
  } finally {
    for (const pid of started) process.kill(pid, 'SIGTERM');
    await answer;
    await host.close().catch(() => {});
  }
});
