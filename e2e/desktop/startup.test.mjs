// A host that cannot start says why on standard error and ends with a failure.
import { it } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';

const binary = process.env.WIRASTA_HOST_BINARY ?? 'build/test/shell/wirasta';

it('ends with a message on standard error when there is no display', () => {
  const env = { ...process.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const result = spawnSync(binary, [], { env, encoding: 'utf8', timeout: 20000 });
  assert.equal(result.status, 1);
  assert.match(result.stderr, /^Wirasta: .*layar/m);
});
