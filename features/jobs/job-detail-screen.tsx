// /jobs/$jobId on its own screen; in the own view its title is the job's description.
import { useQuery } from '@tanstack/react-query';
import { getRouteApi } from '@tanstack/react-router';
import { t } from '../../core/catalogue/translate';
import { Screen } from '../../core/frame/screen';
import { useMe } from '../../core/session/use-me';
import { jobQuery } from './api';
import { JobDetail } from './job-detail';
import { jobView } from './job-rules';

const route = getRouteApi('/_app/jobs/$jobId');

export function JobDetailScreen() {
  const { jobId } = route.useParams();
  const own = jobView(useMe()) === 'own';
  const job = useQuery({ ...jobQuery(jobId), enabled: false }).data;
  const titled = own && job !== undefined;
  return (
    <Screen title={titled ? job.description : t('jobs.detailPane')}>
      <JobDetail id={jobId} titled={titled} />
    </Screen>
  );
}
