// An action taken under one session is never sent or queued under another:
// work notes the session generation when it starts and checks it before each
// step that could send.
import { t } from '../../core/catalogue/translate';
import { sessionGeneration } from '../../core/session-reset';
import { tokenStore } from '../../core/token-store';

export class SessionMovedError extends Error {
  constructor() {
    super(t('attendance.queue.sessionMoved'));
    this.name = 'SessionMovedError';
  }
}

export function sessionMoved(noted: number): boolean {
  return sessionGeneration() !== noted || !tokenStore.getToken();
}

/** Raises `SessionMovedError` when the session changed since `noted` or no token is left. */
export function assertSession(noted: number): void {
  if (sessionMoved(noted)) throw new SessionMovedError();
}
