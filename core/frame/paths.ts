/** True for `${list}/<one segment>`: a single record directly below a list. */
export function isSingleRecordBelow(path: string, list: string): boolean {
  if (!path.startsWith(`${list}/`)) return false;
  const rest = path.slice(list.length + 1);
  return rest !== '' && !rest.includes('/');
}
