export interface BuildSettings {
  productName: string;
  description: string;
  version: string;
  appId: string;
  apiOrigin: string;
  targetPlatform: 'windows' | 'darwin' | 'linux' | 'android' | 'ios';
  updateEndpoint: string;
  updatePublicKey: string;
  updateInstallMode: 'passive' | 'basicUi' | 'quiet';
  mode: 'release' | 'development';
}
export const TARGET_PLATFORMS: readonly string[];
export function loadBuildSettings(env?: Record<string, string | undefined>): BuildSettings;
