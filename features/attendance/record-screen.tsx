// "Bukti absensi": one record's evidence at /attendance/$recordId.
import { getRouteApi } from '@tanstack/react-router';
import { useMe } from '../../core/session/use-me';
import { RecordView } from './record-view';

const route = getRouteApi('/_app/attendance/$recordId');

export function RecordScreen() {
  const { recordId } = route.useParams();
  return <RecordView recordId={recordId} me={useMe()} />;
}
