// Warming the navigation: the wide frames fetch the code of every route they
// link to at once, and every frame preloads its main destinations (code and
// data) one after another shortly after it appears, so the first tap on a
// tab does not wait.
import { useRouter, type AnyRouter } from '@tanstack/react-router';
import { useEffect } from 'react';

export const PRELOAD_DELAY_MS = 1500;

/** Loads the code of each path's route and of all its parents; failures are ignored. */
export function loadRouteCode(router: AnyRouter, paths: readonly string[]): void {
  const routes = new Set(paths.flatMap((path) => [...router.getMatchedRoutes(path)[0]]));
  for (const route of routes) {
    Promise.resolve()
      .then(() => router.loadRouteChunk(route))
      .catch(() => {});
  }
}

/** Preloads the paths in order, one at a time, skipping failures; stops once `signal` aborts. */
export async function preloadInSequence(
  preload: (path: string) => Promise<unknown>,
  paths: readonly string[],
  signal: AbortSignal,
): Promise<void> {
  for (const path of paths) {
    if (signal.aborted) return;
    try {
      await preload(path);
    } catch {
      // A destination that cannot preload now loads when opened.
    }
  }
}

/** The preload list: each path once, in order, without the reports (heavy and rarely opened first). */
export function preloadPaths(groups: ReadonlyArray<ReadonlyArray<string | undefined>>): string[] {
  const paths = groups.flat().filter((path): path is string => path !== undefined && path !== '/laporan');
  return [...new Set(paths)];
}

/**
 * Runs while a frame is shown. `codePaths` (wide frames only) are fetched as
 * code at once; `preload` starts after the delay. A change of either list
 * restarts the work; unmounting stops it.
 */
export function useWarmNavigation(codePaths: readonly string[] | null, preload: readonly string[]): void {
  const router = useRouter();
  const codeKey = codePaths?.join('\n') ?? null;
  const preloadKey = preload.join('\n');

  useEffect(() => {
    if (codeKey) loadRouteCode(router, codeKey.split('\n'));
  }, [router, codeKey]);

  useEffect(() => {
    if (!preloadKey) return;
    const controller = new AbortController();
    const timer = window.setTimeout(() => {
      void preloadInSequence((path) => router.preloadRoute({ to: path as never }), preloadKey.split('\n'), controller.signal);
    }, PRELOAD_DELAY_MS);
    return () => {
      window.clearTimeout(timer);
      controller.abort();
    };
  }, [router, preloadKey]);
}
