// The frames link to paths computed at run time (navigation entries, back
// targets), which the router's typed `to` cannot check; this is the one place
// that hands such a path over.
import { Link, useNavigate } from '@tanstack/react-router';
import { useCallback, type AnchorHTMLAttributes, type Ref } from 'react';

export type PathSearch = Record<string, string | number>;

export interface PathLinkProps extends Omit<AnchorHTMLAttributes<HTMLAnchorElement>, 'href'> {
  to: string;
  search?: PathSearch;
  ref?: Ref<HTMLAnchorElement>;
}

export function PathLink({ to, search, ...rest }: PathLinkProps) {
  return <Link {...rest} to={to as never} search={(search ?? {}) as never} />;
}

export function useNavigateToPath(): (to: string, search?: PathSearch) => Promise<void> {
  const navigate = useNavigate();
  return useCallback((to, search) => navigate({ to: to as never, search: (search ?? {}) as never }), [navigate]);
}
