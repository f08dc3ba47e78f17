// A seeded job's receipt photo inside the desktop host: the owner opens a
// demo job that has one, and the photo, fetched from the service through the
// host's web view, is decoded and drawn.
import { it } from 'node:test';
import assert from 'node:assert/strict';
import { HostSession, appOrigin, serviceToken } from './webdriver.mjs';

it('shows a seeded receipt photo', { skip: !process.env.WIRASTA_SERVICE_URL && 'no local service' }, async () => {
  const host = await HostSession.start();
  try {
    await host.waitFor(() => document.getElementById('root')?.childElementCount > 0, { what: 'the interface' });
    await host.useToken(await serviceToken('owner@wirasta.test'));
    const found = await host.runAsync(async (service) => {
      const token = JSON.parse(localStorage.getItem('wirasta.auth')).state.token;
      const answer = await fetch(`${service}/api/jobs?status=completed&limit=200`, { headers: { Authorization: `Bearer ${token}` } });
      const { jobs } = await answer.json();
      return jobs.find((job) => job.receiptHasPhoto)?.id ?? null;
    }, process.env.WIRASTA_SERVICE_URL);
    assert.ok(found, 'the demo has a completed job with a receipt photo');
    await host.navigate(`${appOrigin}/jobs/${found}`);
    await host.waitFor(
      () => {
        const photo = document.querySelector('img[alt="Foto nota"]');
        return photo !== null && photo.complete && photo.naturalWidth > 0;
      },
      { what: 'the receipt photo drawn', timeout: 20000 },
    );
  } finally {
    await host.forgetToken().catch(() => {});
    await host.close();
  }
});
