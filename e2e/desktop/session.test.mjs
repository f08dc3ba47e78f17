// Signing in inside the desktop host against the local development service,
// then starting the host again: the session token in the interface's local
// storage keeps the user signed in.
import { it } from 'node:test';
import assert from 'node:assert/strict';
import { HostSession, sleep } from './webdriver.mjs';

const onLogin = () => location.pathname.startsWith('/login');

it('stays signed in after a host restart', { skip: !process.env.WIRASTA_SERVICE_URL && 'no local service' }, async () => {
  const first = await HostSession.start();
  try {
    await first.waitFor(() => location.pathname.startsWith('/login') && !!document.querySelector('input[type=email]'), {
      what: 'the sign-in screen',
    });
    await first.type('input[type=email]', 'owner@wirasta.test');
    await first.type('input[autocomplete=current-password]', 'wirasta123');
    await first.click('button[type=submit]');
    await first.waitFor(() => !location.pathname.startsWith('/login') && localStorage.getItem('wirasta.auth') !== null, {
      what: 'the signed-in screen',
    });
  } finally {
    await first.close();
  }

  const second = await HostSession.start();
  try {
    await second.waitFor(() => document.getElementById('root')?.childElementCount > 0, { what: 'the interface' });
    // Past the token wait and the principal's load, the guard has decided.
    await sleep(2000);
    assert.equal(await second.run(onLogin), false, `restarted host is at ${await second.url()}`);
    assert.notEqual(await second.run(() => localStorage.getItem('wirasta.auth')), null);
  } finally {
    await second.close();
  }
});
