import { describe, expect, it } from 'vitest';
import { ApiError } from '../../core/http';
import { isNetworkFailure } from './network-failure';

describe('network failure test', () => {
  it.each([
    { label: 'no answer (status 0)', error: new ApiError('NETWORK', 'Tidak bisa terhubung', 0), network: true },
    { label: 'server fault 500', error: new ApiError('INTERNAL', 'Kesalahan server', 500), network: true },
    { label: 'bad gateway 502', error: new ApiError('INTERNAL', '502', 502), network: true },
    { label: '404', error: new ApiError('NOT_FOUND', 'Tidak ditemukan', 404), network: false },
    { label: '409 that mentions being offline', error: new ApiError('CONFLICT', 'offline', 409), network: false },
    { label: 'fetch without an answer', error: new TypeError('Failed to fetch'), network: true },
    { label: 'NetworkError exception', error: new DOMException('A network error occurred.', 'NetworkError'), network: true },
    { label: 'WebKit "Load failed"', error: new Error('Load failed'), network: true },
    { label: 'a message saying offline', error: new Error('Device is Offline'), network: true },
    { label: 'Firefox wording', error: new Error('NetworkError when attempting to fetch resource.'), network: true },
    { label: 'a plain error', error: new Error('Gagal menyimpan'), network: false },
    { label: 'nothing', error: undefined, network: false },
  ])('$label → $network', ({ error, network }) => {
    expect(isNetworkFailure(error)).toBe(network);
  });
});
