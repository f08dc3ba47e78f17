// The principal of the signed-in area. The signed-in guard has loaded it
// before any screen below it renders; reading the cache keeps screens current
// when ['me'] is refetched, and the guard's copy covers the moment a session
// reset empties the cache before the bounce to /login.
import { useQuery } from '@tanstack/react-query';
import { useRouteContext } from '@tanstack/react-router';
import type { Me } from '../me';
import { useToken } from '../use-token';
import { meQuery } from './me-query';

export function useMe(): Me {
  const token = useToken();
  const { data } = useQuery({ ...meQuery, enabled: token !== null });
  const guarded = useRouteContext({ strict: false, select: (context) => (context as { me?: Me }).me });
  const me = data ?? guarded;
  if (!me) throw new Error('useMe outside the signed-in area');
  return me;
}
