// A development launcher may start the interface with `#wrboot=<token>` to
// hand over a session. Only loopback hosts accept it; elsewhere the fragment
// is removed and the token dropped, so a crafted link cannot plant a session.
import { serializeTokenRecord, tokenStorageKey } from './token-record';

const prefix = '#wrboot=';
const loopbackHosts = new Set(['localhost', '127.0.0.1', '[::1]', '::1']);

type LocationLike = Pick<Location, 'hash' | 'hostname' | 'pathname' | 'search'>;
type HistoryLike = Pick<History, 'replaceState' | 'state'>;

export function takeBootToken(
  location: LocationLike,
  history: HistoryLike,
  storage: Pick<Storage, 'setItem'> | null,
): void {
  if (!location.hash.startsWith(prefix)) return;
  const raw = location.hash.slice(prefix.length).split('&')[0] ?? '';
  let token = raw;
  try {
    token = decodeURIComponent(raw);
  } catch {
    // Not valid percent-encoding: the text is taken as it is.
  }
  history.replaceState(history.state, '', location.pathname + location.search);
  if (token === '' || !loopbackHosts.has(location.hostname)) return;
  try {
    storage?.setItem(tokenStorageKey, serializeTokenRecord(token));
  } catch {
    // Without storage the hand-over has nowhere to go.
  }
}
