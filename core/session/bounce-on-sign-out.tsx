import { useNavigate } from '@tanstack/react-router';
import { useEffect } from 'react';
import { useToken } from '../use-token';

/** Sends the signed-in frames to /login as soon as the token is gone, wherever it was dropped. */
export function BounceOnSignOut() {
  const token = useToken();
  const navigate = useNavigate();
  useEffect(() => {
    if (token === null) void navigate({ to: '/login', replace: true });
  }, [token, navigate]);
  return null;
}
