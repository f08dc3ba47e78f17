// The one text catalogue. Each feature owns its group in its own folder and
// registers it here; `t` in ./translate reads it by dotted key.
import { app, common } from './common-texts';
import { catat, more, nav, settingsNav } from '../frame/texts';
import { auth, disabled, onboarding } from '../session/texts';
import { update } from '../update/texts';

export const catalogue = {
  app,
  common,
  nav,
  more,
  settingsNav,
  catat,
  auth,
  onboarding,
  disabled,
  update,
} as const;

export type Catalogue = typeof catalogue;
