// The one sign-out sequence behind every "Keluar" button.
import { useNavigate } from '@tanstack/react-router';
import { useCallback } from 'react';
import { authClient } from '../auth-client';
import { resetSession } from '../session-reset';
import { tokenStore } from '../token-store';

export async function signOut(goToLogin: () => unknown): Promise<void> {
  try {
    await authClient.signOut();
  } catch {
    // The token is dropped locally whatever the service answers.
  }
  tokenStore.clearToken();
  resetSession();
  await goToLogin();
}

export function useSignOut(): () => Promise<void> {
  const navigate = useNavigate();
  return useCallback(() => signOut(() => navigate({ to: '/login' })), [navigate]);
}
