import { afterEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../core/http';
import { SaveFileError } from '../../core/save-file';
import { exportReport } from './api';
import { downloadFailureText } from './export-button';
import { fallbackFileName } from './report-rules';

afterEach(() => {
  vi.unstubAllGlobals();
});

function answerPdf(headers: Record<string, string>) {
  const fetchMock = vi.fn(async (_url: string, _init?: RequestInit) => new Response('%PDF-1.5', { status: 200, headers }));
  vi.stubGlobal('fetch', fetchMock);
  return fetchMock;
}

describe('exportReport', () => {
  it.each([
    ['the service name when it fits', 'attachment; filename="laporan-absensi-2027-03-01-2027-03-31.pdf"', 'laporan-absensi-2027-03-01-2027-03-31.pdf'],
    ['the kind label for a name off the pattern', 'attachment; filename="report.pdf"', 'laporan-absensi.pdf'],
    ['the kind label without a header', undefined, 'laporan-absensi.pdf'],
  ])('saves under %s', async (_case, disposition, name) => {
    const fetchMock = answerPdf(disposition ? { 'content-disposition': disposition } : {});
    const { fileName, blob } = await exportReport('attendance', { period: '2027-03' }, fallbackFileName('attendance'));
    expect(fileName).toBe(name);
    expect(blob.size).toBeGreaterThan(0);
    const [url, init] = fetchMock.mock.calls[0] ?? [];
    expect(url).toMatch(/\/api\/reports\/attendance\/export\?period=2027-03&format=pdf$/);
    expect(new Headers(init?.headers).get('Accept')).toBe('application/pdf');
  });

  it('turns a refusal into the service error', async () => {
    vi.stubGlobal('fetch', async () =>
      new Response(JSON.stringify({ error: { code: 'FORBIDDEN', message: 'Anda tidak punya izin untuk tindakan ini.' } }), {
        status: 403,
        headers: { 'content-type': 'application/json' },
      }),
    );
    const failure = await exportReport('payroll', { period: '2027-03' }, 'x.pdf').catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(ApiError);
    expect(downloadFailureText(failure)).toBe('Anda tidak punya izin untuk tindakan ini.');
  });
});

it.each([
  ['a file-saving error', new SaveFileError('Gagal menyimpan berkas'), 'Gagal menyimpan berkas'],
  ['anything else', new TypeError('Failed to fetch'), 'Gagal mengunduh laporan PDF.'],
])('a failed download shows %s as its text', (_case, error, text) => {
  expect(downloadFailureText(error)).toBe(text);
});
