// "Pekerjaan hari ini": up to five of the home date's jobs, the open ones
// first, each leading to the job.
import { useQuery } from '@tanstack/react-query';
import { Briefcase, Plus } from 'lucide-react';
import { t } from '../../core/catalogue/translate';
import { formatTime } from '../../core/datetime';
import { PathLink } from '../../core/frame/path-link';
import { formatRupiah } from '../../core/money';
import { EmptyState } from '../../core/ui/empty-state';
import { SkeletonRows } from '../../core/ui/skeleton';
import { buttonClass, rowClass } from '../../core/ui/styles';
import { todayJobsQuery, type Job } from '../jobs/api';
import { JobStatusPill } from '../jobs/job-list';
import type { HomeContext } from './home-data';
import { BlockFailure, HomeSection, SectionLink } from './home-section';

const open = (job: Job) => job.status === 'in_progress' || job.status === 'draft';

/** Open jobs (in progress or draft) first, then the others, in list order; at most five. */
export function todaysJobRows(jobs: readonly Job[]): Job[] {
  return [...jobs.filter(open), ...jobs.filter((job) => !open(job))].slice(0, 5);
}

export function jobLine(job: Job, zone: string): string {
  return [formatTime(job.createdAt, zone), job.receiptNumber ? t('home.jobs.receipt', { number: job.receiptNumber }) : null].filter(Boolean).join(' · ');
}

export type JobsVariant = 'phone' | 'rail' | 'desk';

function HeaderAction({ variant, canRecord }: { variant: JobsVariant; canRecord: boolean }) {
  if (variant === 'rail' && canRecord) {
    return (
      <PathLink to="/jobs/new" className={buttonClass('outline', 'compact')}>
        <Plus aria-hidden className="size-4" />
        {t('home.jobs.record')}
      </PathLink>
    );
  }
  if (variant === 'desk' && canRecord) return <SectionLink to="/jobs/new">{t('desktop.employee.jobsRecord')}</SectionLink>;
  return <SectionLink to="/jobs">{t('home.all')}</SectionLink>;
}

export function TodaysJobs({ home, variant }: { home: HomeContext; variant: JobsVariant }) {
  const jobs = useQuery({ ...todayJobsQuery(home.date), enabled: home.rights.jobs && home.date !== '' });
  if (!home.rights.jobs) return null;
  return (
    <HomeSection title={t('home.jobs.title')} action={<HeaderAction variant={variant} canRecord={home.rights.createOwnJob} />}>
      {jobs.isError ? (
        <BlockFailure text={t('home.jobs.failed')} />
      ) : jobs.isPending ? (
        <SkeletonRows count={2} className="rounded-none border-x-0 border-b-0" />
      ) : jobs.data.jobs.length === 0 ? (
        <EmptyState icon={Briefcase} title={t('home.jobs.empty')} className="py-6" />
      ) : (
        <ul className="divide-y divide-line border-t border-line">
          {todaysJobRows(jobs.data.jobs).map((job) => (
            <li key={job.id}>
              <PathLink to={`/jobs/${encodeURIComponent(job.id)}`} className={rowClass}>
                <span className="flex min-w-0 flex-1 flex-col">
                  <span className="truncate font-medium">{job.description}</span>
                  <span className="truncate text-sm text-ink-muted">{jobLine(job, home.zone)}</span>
                </span>
                {variant === 'rail' ? <span className="text-sm tabular-nums">{formatRupiah(job.grossLaborAmount)}</span> : null}
                <JobStatusPill status={job.status} />
              </PathLink>
            </li>
          ))}
        </ul>
      )}
    </HomeSection>
  );
}
