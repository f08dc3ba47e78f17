// The payroll screens' container. Below the phone's sub-screen header, which
// already names the page, the content goes without a second title.
import type { ReactNode } from 'react';
import { useFrame } from '../../core/frame/frame-context';
import { Screen, useScreenTitle } from '../../core/frame/screen';

export function PayrollScreen({ title, action, children }: { title: string; action?: ReactNode; children: ReactNode }) {
  const { mode, tabRoot } = useFrame();
  useScreenTitle(title);
  if (mode === 'mobile' && !tabRoot) {
    return (
      <>
        {action ? <div className="mb-4 flex justify-end">{action}</div> : null}
        {children}
      </>
    );
  }
  return (
    <Screen title={title} action={action}>
      {children}
    </Screen>
  );
}
