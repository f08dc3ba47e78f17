// Which failures are the network's (worth queueing and retrying) rather than
// the service's verdict on the action. A server fault counts as the network's:
// the action itself may well be fine.
import { ApiError } from '../../core/http';

const NETWORK_WORDS = ['failed to fetch', 'networkerror', 'load failed', 'offline'];

export function isNetworkFailure(error: unknown): boolean {
  if (error instanceof ApiError) return error.status === 0 || error.status >= 500;
  // fetch rejects with a TypeError when no answer arrived at all.
  if (error instanceof TypeError) return true;
  const { name, message } = (error ?? {}) as { name?: unknown; message?: unknown };
  if (name === 'NetworkError') return true;
  const said = typeof error === 'string' ? error : message;
  const text = typeof said === 'string' ? said.toLowerCase() : '';
  return NETWORK_WORDS.some((word) => text.includes(word));
}
