// Values fixed when the interface is built (see build-settings.json).
declare const __WIRASTA_SETTINGS__: {
  productName: string;
  version: string;
  apiOrigin: string;
  targetPlatform: string;
};

export type TargetPlatform = 'windows' | 'darwin' | 'linux' | 'android' | 'ios';

export const buildSettings = __WIRASTA_SETTINGS__ as Readonly<{
  productName: string;
  version: string;
  apiOrigin: string;
  targetPlatform: TargetPlatform;
}>;

export const targetPlatform: TargetPlatform = buildSettings.targetPlatform;

export function isMobileTarget(platform: TargetPlatform = targetPlatform): boolean {
  return platform === 'android' || platform === 'ios';
}

export function isDesktopTarget(platform: TargetPlatform = targetPlatform): boolean {
  return !isMobileTarget(platform);
}
