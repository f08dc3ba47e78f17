// The address a sign-in account may take: name, "@", a domain with a dot,
// no blanks.
export function accountEmailOk(email: string): boolean {
  return /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(email);
}
