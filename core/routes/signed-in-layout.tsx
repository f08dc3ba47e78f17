import { AppFrame } from '../frame/app-frame';
import { FrameCompanions } from '../frame/frame-companions';
import { BounceOnSignOut } from '../session/bounce-on-sign-out';

/** The layout of the signed-in area, loaded on its first use so the sign-in screen stays small. */
export function SignedInLayout() {
  return (
    <>
      <BounceOnSignOut />
      <AppFrame />
      <FrameCompanions />
    </>
  );
}
