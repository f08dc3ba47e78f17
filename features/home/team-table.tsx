// Today's attendance records as a table: name (a link to the record when the
// principal has the attendance area), branch, clock-in time and status.
import type { UseQueryResult } from '@tanstack/react-query';
import { t } from '../../core/catalogue/translate';
import { formatTime } from '../../core/datetime';
import { AttendanceStatusPill } from '../attendance/attendance-status-pill';
import type { RecordList } from '../attendance/record-api';
import { DeskTable, RecordLink, TableMessage, tdClass } from './table-states';

export function TeamTable({ records, zone, linkRecords }: { records: Pick<UseQueryResult<RecordList>, 'data' | 'isError' | 'isPending'>; zone: string; linkRecords: boolean }) {
  if (records.isError) return <TableMessage kind="error" />;
  if (records.isPending || !records.data) return <TableMessage kind="loading" />;
  const rows = records.data.records ?? [];
  if (rows.length === 0) return <TableMessage kind="empty" text={t('desktop.supervisor.empty')} />;
  const headings = [t('desktop.supervisor.name'), t('desktop.supervisor.branch'), t('desktop.supervisor.clockIn'), t('desktop.supervisor.status')];
  return (
    <DeskTable
      headings={headings}
      rows={rows.map((record) => (
        <tr key={record.id}>
          <td className={`${tdClass} font-medium`}>
            {linkRecords ? <RecordLink recordId={record.id}>{record.employeeDisplayName}</RecordLink> : record.employeeDisplayName}
          </td>
          <td className={`${tdClass} text-ink-muted`}>{record.branchName}</td>
          <td className={`${tdClass} tabular-nums`}>{formatTime(record.clockInAt, zone)}</td>
          <td className={tdClass}>
            <AttendanceStatusPill status={record.status} />
          </td>
        </tr>
      ))}
    />
  );
}
