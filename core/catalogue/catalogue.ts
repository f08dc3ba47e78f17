// The one text catalogue. Each feature owns its group in its own folder and
// registers it here; `t` in ./translate reads it by dotted key.
import { app, common } from './common-texts';

export const catalogue = {
  app,
  common,
} as const;

export type Catalogue = typeof catalogue;
