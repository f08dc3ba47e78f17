// Today's attendance records as a table: name (a link to the record when the
// principal has the attendance area), branch, clock-in time and status.
import type { UseQueryResult } from '@tanstack/react-query';
import { t } from '../../core/catalogue/translate';
import { formatTime } from '../../core/datetime';
import { PathLink } from '../../core/frame/path-link';
import { focusRing } from '../../core/ui/styles';
import { AttendanceStatusPill } from '../attendance/attendance-status-pill';
import type { RecordList } from '../attendance/record-api';
import { TableMessage, tdClass, thClass } from './table-states';

export function TeamTable({ records, zone, linkRecords }: { records: Pick<UseQueryResult<RecordList>, 'data' | 'isError' | 'isPending'>; zone: string; linkRecords: boolean }) {
  if (records.isError) return <TableMessage kind="error" />;
  if (records.isPending || !records.data) return <TableMessage kind="loading" />;
  const rows = records.data.records ?? [];
  if (rows.length === 0) return <TableMessage kind="empty" text={t('desktop.supervisor.empty')} />;
  return (
    <table className="w-full border-t border-line text-sm">
      <thead>
        <tr>
          <th scope="col" className={thClass}>{t('desktop.supervisor.name')}</th>
          <th scope="col" className={thClass}>{t('desktop.supervisor.branch')}</th>
          <th scope="col" className={thClass}>{t('desktop.supervisor.clockIn')}</th>
          <th scope="col" className={thClass}>{t('desktop.supervisor.status')}</th>
        </tr>
      </thead>
      <tbody className="divide-y divide-line border-t border-line">
        {rows.map((record) => (
          <tr key={record.id}>
            <td className={`${tdClass} font-medium`}>
              {linkRecords ? (
                <PathLink to={`/attendance/${encodeURIComponent(record.id)}`} className={`rounded-sm text-primary hover:underline ${focusRing}`}>
                  {record.employeeDisplayName}
                </PathLink>
              ) : (
                record.employeeDisplayName
              )}
            </td>
            <td className={`${tdClass} text-ink-muted`}>{record.branchName}</td>
            <td className={`${tdClass} tabular-nums`}>{formatTime(record.clockInAt, zone)}</td>
            <td className={tdClass}>
              <AttendanceStatusPill status={record.status} />
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
