import { buildSettings } from './build-settings';

export const appVersion: string = buildSettings.version;
