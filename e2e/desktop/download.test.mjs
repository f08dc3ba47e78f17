// A payslip saved twice inside the desktop host: both land in the user's
// download folder (from the XDG user-dirs file), the second under a numbered
// name instead of over the first, and both are valid PDFs.
import { it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { appOrigin, HostSession, serviceToken, sleep } from './webdriver.mjs';

const service = process.env.WIRASTA_SERVICE_URL;

it('saves the same payslip twice as two PDFs in the download folder', { skip: !service && 'no local service' }, async () => {
  const work = dirname(process.env.WIRASTA_DESKTOP_DATA);
  const downloads = join(work, 'downloads');
  mkdirSync(join(work, 'config'), { recursive: true });
  writeFileSync(join(work, 'config', 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`);

  const token = await serviceToken('karyawan@wirasta.test');
  const own = await (await fetch(`${service}/api/payroll/me`, { headers: { Authorization: `Bearer ${token}` } })).json();
  const period = own.periods.find((p) => p.status === 'calculated' || p.status === 'paid');
  assert.ok(period, 'a month whose slip can be saved');
  const expected = `slip-gaji-${period.period}-Budi-Santoso`;

  const host = await HostSession.start();
  try {
    await host.useToken(token);
    await host.navigate(`${appOrigin}/payroll/${period.id}`);
    const button = 'button[title="Simpan slip"]';
    await host.waitFor(() => !!document.querySelector('button[title="Simpan slip"]:not([disabled])'), { what: 'the slip button' });
    await host.click(button);
    await host.waitFor(() => !!document.querySelector('button[title="Simpan slip"]:not([disabled])'), { what: 'the first save' });
    await sleep(500);
    await host.click(button);
    const deadline = Date.now() + 15000;
    let files = [];
    while (Date.now() < deadline) {
      files = existsSync(downloads) ? readdirSync(downloads).filter((f) => f.endsWith('.pdf')).sort() : [];
      if (files.length >= 2) break;
      await sleep(200);
    }
    assert.deepEqual(files, [`${expected} (1).pdf`, `${expected}.pdf`]);
    for (const file of files) {
      const path = join(downloads, file);
      assert.equal(readFileSync(path).subarray(0, 8).toString(), '%PDF-1.4');
      execFileSync('qpdf', ['--check', path]);
    }
  } finally {
    await host.forgetToken().catch(() => {});
    await host.close();
  }
});
