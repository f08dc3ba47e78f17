// The real desktop host under Xvfb, driven through WebKitWebDriver (see run.sh).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { HostSession, appOrigin, postToHost } from './webdriver.mjs';

const rootMounted = () => {
  const root = document.getElementById('root');
  return root !== null && root.childElementCount > 0;
};

describe('desktop host', () => {
  let host;
  before(async () => {
    host = await HostSession.start();
  });
  after(async () => {
    await host?.close();
  });

  it('shows the interface from its embedded table', async () => {
    assert.ok((await host.url()).startsWith(`${appOrigin}/`));
    await host.waitFor(rootMounted, { what: 'the interface to mount' });
    const page = await host.run(() => ({
      title: document.title,
      lang: document.documentElement.lang,
      hostFlag: typeof window.__WIRASTA_HOST__,
      styled: getComputedStyle(document.body).fontFamily,
    }));
    assert.equal(page.title, 'Wirasta');
    assert.equal(page.lang, 'id');
    assert.equal(page.hostFlag, 'object');
    assert.match(page.styled, /Inter/);
  });

  it('answers files with their content type and never leaves the table', async () => {
    const answers = await host.runAsync(async (paths) => {
      const out = [];
      for (const path of paths) {
        try {
          const response = await fetch(path);
          const text = await response.text();
          out.push({ path, status: response.status, type: response.headers.get('content-type'), doc: text.startsWith('<!doctype html>') });
        } catch (error) {
          out.push({ path, error: String(error) });
        }
      }
      return out;
    }, ['/favicon.svg', '/index.html', '/payroll/abc', '/%2e%2e/%2e%2e/etc/passwd', '/assets/..%5c..%5cetc%5cpasswd', '/%zz', '/favicon.svg%00']);
    assert.ok(Array.isArray(answers), JSON.stringify(answers));
    const byPath = Object.fromEntries(answers.map((a) => [a.path, a]));
    assert.equal(byPath['/favicon.svg'].type, 'image/svg+xml');
    assert.equal(byPath['/favicon.svg'].doc, false);
    for (const path of ['/index.html', '/payroll/abc', '/%2e%2e/%2e%2e/etc/passwd', '/assets/..%5c..%5cetc%5cpasswd', '/%zz', '/favicon.svg%00']) {
      assert.equal(byPath[path].status, 200, JSON.stringify(byPath[path]));
      assert.equal(byPath[path].type, 'text/html', path);
      assert.equal(byPath[path].doc, true, path);
    }
    const script = await host.runAsync(async () => {
      const src = document.querySelector('script[type=module]').getAttribute('src');
      return (await fetch(src)).headers.get('content-type');
    });
    assert.equal(script, 'text/javascript');
  });

  it('shows the interface after a reload at a deep route', async () => {
    await host.navigate(`${appOrigin}/payroll/abc`);
    await host.refresh();
    await host.waitFor(rootMounted, { what: 'the interface to mount at the deep route' });
    const page = await host.run(() => ({ origin: location.origin, title: document.title }));
    assert.equal(page.title, 'Wirasta');
    assert.match(await host.url(), /^wirasta:\/\/app\//);
  });

  it('paints in the stored theme from the first load', async () => {
    for (const [theme, dark] of [
      ['dark', true],
      ['light', false],
    ]) {
      await host.run((value) => localStorage.setItem('theme', value), theme);
      await host.refresh();
      await host.waitFor(rootMounted);
      const root = await host.run(() => ({ classes: document.documentElement.className, scheme: document.documentElement.style.colorScheme }));
      assert.ok(root.classes.split(' ').includes(theme), `${theme}: ${root.classes}`);
      assert.equal(root.scheme, theme);
      const luminance = await host.luminance();
      assert.ok(dark ? luminance < 0.3 : luminance > 0.7, `${theme} picture has luminance ${luminance}`);
    }
    await host.run(() => localStorage.removeItem('theme'));
  });

  it('refuses commands outside the main window permission set and bad messages, and keeps answering', async () => {
    const cases = [
      [{ id: 1, cmd: 'plugin:geolocation|get_current_position', args: { options: { enableHighAccuracy: true, timeout: 10000, maximumAge: 0 } } }, /tidak diizinkan/],
      [{ id: 2, cmd: 'plugin:geolocation|check_permissions', args: {} }, /tidak diizinkan/],
      [{ id: 3, cmd: 'plugin:notification|cancel', args: { notifications: [1] } }, /tidak diizinkan/],
      [{ id: 4, cmd: 'plugin:process|exit', args: {} }, /tidak diizinkan/],
      [{ cmd: 'plugin:updater|check', args: {} }, /nomor/],
      ['{not json', /tidak terbaca/],
      [{ id: 5, cmd: 'plugin:updater|check', args: {} }, /Pembaruan/],
    ];
    for (const [message, expected] of cases) {
      const text = typeof message === 'string' ? message : JSON.stringify(message);
      const answer = await postToHost(host, text);
      assert.ok(answer.rejected, `${text} was not refused: ${JSON.stringify(answer)}`);
      assert.match(answer.rejected, expected, text);
    }
    const notText = await host.runAsync(() =>
      window.__WIRASTA_HOST__.post({ id: 6 }).then(() => 'resolved', (e) => String(e.message || e)),
    );
    assert.match(notText, /tidak terbaca/);
  });

  it('sets its window icon, drawn from the interface mark, once the page has loaded', async () => {
    await host.waitFor(rootMounted, { what: 'the interface to mount' });
    assert.equal(await host.windowIcon(), 'Icon (32 x 32)');
  });

  it('keeps the window at least 1024 x 700', async () => {
    const initial = await host.run(() => ({ width: window.innerWidth, height: window.innerHeight }));
    assert.deepEqual(initial, { width: 1440, height: 900 });
    await host.setWindowRect({ width: 600, height: 400 });
    const shrunk = await host.run(() => ({ width: window.innerWidth, height: window.innerHeight }));
    assert.ok(shrunk.width >= 1024 && shrunk.height >= 700, `window became ${shrunk.width} x ${shrunk.height}`);
    await host.setWindowRect({ width: 1200, height: 800 });
    const resized = await host.run(() => ({ width: window.innerWidth, height: window.innerHeight }));
    assert.deepEqual(resized, { width: 1200, height: 800 }, 'the window stays resizable above its minimum');
  });
});

describe('desktop host across restarts', () => {
  it('keeps the interface local storage', async () => {
    const mark = `tanda-${Date.now()}`;
    const first = await HostSession.start();
    try {
      await first.run((value) => localStorage.setItem('wirasta.e2e', value), mark);
    } finally {
      await first.close();
    }
    const second = await HostSession.start();
    try {
      assert.equal(await second.run(() => localStorage.getItem('wirasta.e2e')), mark);
      const dataHome = process.env.WIRASTA_DESKTOP_DATA;
      if (dataHome) assert.ok(existsSync(join(dataHome, 'id.wirasta.desktop')), 'data folder named after the application id');
    } finally {
      await second.close();
    }
  });
});
