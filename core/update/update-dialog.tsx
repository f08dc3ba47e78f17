// The update dialog above every screen, inside the native host only. It
// runs the silent automatic check five seconds after the root frame first
// shows; an available update simply opens the dialog.
import { lazy, Suspense, useEffect } from 'react';
import { isNativeHost } from '../bridge';
import { useUpdateStore, useUpdateView } from './update-context';
import type { UpdateView } from './update-store';

export const automaticCheckDelayMs = 5000;

const UpdateDialogView = lazy(() => import('./update-dialog-view'));

const isOffered = (view: UpdateView) =>
  view.phase === 'available' || view.phase === 'downloading' || view.phase === 'failed';

function UpdateWatcher() {
  const store = useUpdateStore();
  const view = useUpdateView();

  useEffect(() => {
    const timer = setTimeout(() => void store.check(), automaticCheckDelayMs);
    return () => clearTimeout(timer);
  }, [store]);

  return isOffered(view) ? (
    <Suspense fallback={null}>
      <UpdateDialogView />
    </Suspense>
  ) : null;
}

export function UpdateDialog() {
  return isNativeHost() ? <UpdateWatcher /> : null;
}
