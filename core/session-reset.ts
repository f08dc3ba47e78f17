// The session generation lets work started under an older session (an offline
// replay, say) notice that it must stop. Every sign-in, registration, sign-out
// and rejected token advances it and empties the query cache.
import { queryClient } from './query-client';

let generation = 0;

export function sessionGeneration(): number {
  return generation;
}

export function resetSession(): void {
  generation += 1;
  queryClient.clear();
}
