// Monthly reports: records, the query family [`reports`, kind, parameters]
// and the PDF export.
import { queryOptions } from '@tanstack/react-query';
import { apiDownload, apiJson, downloadFileName, queryString, REPORT_FILE_NAME } from '../../core/http';

export type ReportKind = 'operational' | 'attendance' | 'jobs' | 'kasbon' | 'payroll' | 'transactions';

export interface ReportEmployee {
  employeeId: string;
  displayName?: string;
  [field: string]: number | string | undefined;
}

export interface ReportWeek {
  label: string;
  total: number;
}

export interface Report {
  kind: ReportKind | (string & {});
  from: string;
  to: string;
  /** The organization's current date. */
  today?: string;
  totals: Record<string, number>;
  series?: ReportWeek[];
  employees?: ReportEmployee[];
}

/** The parameters as sent: the month (YYYY-MM); without it the service's current month. */
export interface ReportParameters {
  period?: string;
}

export function reportParameters(month: string | undefined): ReportParameters {
  return month ? { period: month } : {};
}

export const reportKeys = {
  all: ['reports'] as const,
  report: (kind: ReportKind, parameters: ReportParameters) => ['reports', kind, parameters] as const,
};

export function reportQuery(kind: ReportKind, parameters: ReportParameters) {
  return queryOptions({
    queryKey: reportKeys.report(kind, parameters),
    queryFn: async () => (await apiJson<{ report?: Report }>(`/api/reports/${kind}${queryString({ ...parameters })}`)).report ?? null,
  });
}

/** The export's bytes and the name to save them under (the service's when it fits the pattern). */
export async function exportReport(kind: ReportKind, parameters: ReportParameters, fallbackName: string): Promise<{ blob: Blob; fileName: string }> {
  const { blob, response } = await apiDownload(`/api/reports/${kind}/export${queryString({ ...parameters, format: 'pdf' })}`, 'application/pdf');
  return { blob, fileName: downloadFileName(response.headers.get('content-disposition'), fallbackName, REPORT_FILE_NAME) };
}
