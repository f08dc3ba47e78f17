// A small W3C WebDriver client for WebKitWebDriver driving the desktop host.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const driver = process.env.WIRASTA_WEBDRIVER_URL ?? 'http://127.0.0.1:14444';
const binary = process.env.WIRASTA_HOST_BINARY ?? 'build/test/shell/wirasta';

const display = process.env.WIRASTA_DESKTOP_DISPLAY ?? process.env.DISPLAY ?? ':99';

export const appOrigin = 'wirasta://app';

async function call(method, path, body, url = driver) {
  if (process.env.WIRASTA_WEBDRIVER_TRACE) console.error(new Date().toISOString(), method, path);
  const response = await fetch(url + path, {
    method,
    headers: { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const payload = await response.json();
  if (!response.ok) {
    const error = new Error(`${method} ${path}: ${payload.value?.error} ${payload.value?.message}`);
    error.code = payload.value?.error;
    throw error;
  }
  return payload.value;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class HostSession {
  constructor(id, driverUrl = driver) {
    this.id = id;
    this.base = `/session/${id}`;
    this.driverUrl = driverUrl;
  }

  // Starts the host executable under the driver; it opens its main window
  // on the interface. A test may name another driver (one started with an
  // environment of its own) and another copy of the host.
  static async start({ driverUrl = driver, hostBinary = binary } = {}) {
    const value = await call(
      'POST',
      '/session',
      { capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: hostBinary, args: ['--automation'] } } } },
      driverUrl,
    );
    const session = new HostSession(value.sessionId, driverUrl);
    await session.waitFor(() => document.readyState === 'complete' && location.protocol === 'wirasta:');
    return session;
  }

  call(method, path, body) {
    return call(method, path, body, this.driverUrl);
  }
  url() {
    return this.call('GET', `${this.base}/url`);
  }
  navigate(url) {
    return this.call('POST', `${this.base}/url`, { url });
  }
  refresh() {
    return this.call('POST', `${this.base}/refresh`, {});
  }
  windowRect() {
    return this.call('GET', `${this.base}/window/rect`);
  }
  setWindowRect(rect) {
    return this.call('POST', `${this.base}/window/rect`, rect);
  }
  async element(css) {
    const found = await this.call('POST', `${this.base}/element`, { using: 'css selector', value: css });
    return Object.values(found)[0];
  }
  async type(css, text) {
    await this.call('POST', `${this.base}/element/${await this.element(css)}/value`, { text });
  }
  async click(css) {
    await this.call('POST', `${this.base}/element/${await this.element(css)}/click`, {});
  }
  // `fn` runs in the page; arguments must be JSON values.
  run(fn, ...args) {
    return this.call('POST', `${this.base}/execute/sync`, { script: `return (${fn}).apply(null, arguments)`, args });
  }
  runAsync(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve((${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1))).then(done, (e) => done({ thrown: String(e && e.message || e) }));`;
    return this.call('POST', `${this.base}/execute/async`, { script, args });
  }
  async waitFor(predicate, { timeout = 15000, what = String(predicate) } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      try {
        if (await this.run(predicate)) return;
      } catch {
        // the page may be between documents
      }
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
      await sleep(100);
    }
  }
  // Mean luminance (0 dark … 1 light) of the window's lower right corner,
  // where the page's canvas shows, as the X server has it on screen.
  async luminance({ size = 40, inset = 10 } = {}) {
    await this.runAsync(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const rect = await this.windowRect();
    const folder = mkdtempSync(join(tmpdir(), 'wirasta-shot-'));
    try {
      const file = join(folder, 'screen.png');
      execFileSync('import', ['-display', display, '-window', 'root', file]);
      const x = rect.x + rect.width - size - inset;
      const y = rect.y + rect.height - size - inset;
      const args = [file, '-crop', `${size}x${size}+${x}+${y}`, '+repage', '-resize', '1x1!', '-format', '%[fx:luminance]', 'info:'];
      return Number(execFileSync('convert', args).toString());
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  }
  // The size line of the window's _NET_WM_ICON as xprop prints it
  // ("Icon (32 x 32):"), once the host has set one.
  async windowIcon({ timeoutMs = 15000 } = {}) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const windows = execFileSync('xwininfo', ['-display', display, '-root', '-children']).toString();
      for (const [, id] of windows.matchAll(/^\s+(0x[0-9a-f]+) "Wirasta"/gm)) {
        const icon = execFileSync('xprop', ['-display', display, '-id', id, '_NET_WM_ICON']).toString();
        const size = icon.match(/Icon \(\d+ x \d+\)/);
        if (size) return size[0];
      }
      if (Date.now() > deadline) throw new Error('timed out waiting for the window icon');
      await sleep(100);
    }
  }
  // Puts a session token where the interface keeps it, as a sign-in would.
  async useToken(token) {
    await this.run((value) => localStorage.setItem('wirasta.auth', JSON.stringify({ state: { token: value }, version: 0 })), token);
  }
  // Removes the stored token. Tests share one profile: a test that signs in
  // calls this before closing, so the next test starts signed out.
  async forgetToken() {
    await this.run(() => localStorage.removeItem('wirasta.auth'));
  }
  // Ends the session; the driver closes the window and the host exits.
  async close() {
    await this.call('DELETE', this.base);
  }
}

// Signs a demo account in at the local service and answers its token.
export async function serviceToken(email) {
  const answer = await fetch(`${process.env.WIRASTA_SERVICE_URL}/api/auth/sign-in/email`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email, password: 'wirasta123' }),
  });
  if (answer.status !== 200) throw new Error(`sign-in of ${email} answered ${answer.status}`);
  return answer.headers.get('set-auth-token');
}

// Sends one raw message through the host's page-side bridge and reports how
// the host answered.
export function postToHost(session, message) {
  return session.runAsync(
    (text) =>
      window.__WIRASTA_HOST__.post(text).then(
        (value) => ({ resolved: value }),
        (error) => ({ rejected: String(error && error.message ? error.message : error) }),
      ),
    message,
  );
}
