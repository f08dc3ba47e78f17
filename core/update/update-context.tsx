// Makes the interface's one update state reachable from the root's dialog
// and the "more" page's row.
import { createContext, useContext, useState, useSyncExternalStore, type ReactNode } from 'react';
import { createUpdateStore, type UpdateStore, type UpdateView } from './update-store';

const UpdateContext = createContext<UpdateStore | null>(null);

export function UpdateProvider({ children }: { children: ReactNode }) {
  const [store] = useState(createUpdateStore);
  return <UpdateContext.Provider value={store}>{children}</UpdateContext.Provider>;
}

export function useUpdateStore(): UpdateStore {
  const store = useContext(UpdateContext);
  if (!store) throw new Error('useUpdateStore needs an UpdateProvider above it');
  return store;
}

export function useUpdateView(): UpdateView {
  const store = useUpdateStore();
  return useSyncExternalStore(store.subscribe, store.getView);
}
