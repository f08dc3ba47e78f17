// Build settings: the values live in build-settings.json; a build may override
// any of them through WIRASTA_* environment variables (for example a test build
// pointing at a service on another port, or a phone-target build).
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const file = fileURLToPath(new URL('./build-settings.json', import.meta.url));

const overrides = {
  apiOrigin: 'WIRASTA_API_ORIGIN',
  targetPlatform: 'WIRASTA_TARGET_PLATFORM',
  version: 'WIRASTA_VERSION',
  updateEndpoint: 'WIRASTA_UPDATE_ENDPOINT',
  updatePublicKey: 'WIRASTA_UPDATE_PUBLIC_KEY',
  mode: 'WIRASTA_MODE',
};

export const TARGET_PLATFORMS = ['windows', 'darwin', 'linux', 'android', 'ios'];

export function loadBuildSettings(env = process.env) {
  const settings = JSON.parse(readFileSync(file, 'utf8'));
  for (const [key, name] of Object.entries(overrides)) {
    if (env[name] !== undefined) settings[key] = env[name];
  }
  if (!TARGET_PLATFORMS.includes(settings.targetPlatform)) {
    throw new Error(`Unknown target platform: ${settings.targetPlatform}`);
  }
  if (settings.mode !== 'release' && settings.mode !== 'development') {
    throw new Error(`Unknown build mode: ${settings.mode}`);
  }
  return settings;
}
