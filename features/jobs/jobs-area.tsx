// /jobs and what hangs below it. In the wide rail the area splits: the list
// on the left, on the right the chosen job, else a preview of the first row
// (or "Pilih pekerjaan"). Elsewhere each path has its own screen.
import { Outlet, useParams } from '@tanstack/react-router';
import { useRef } from 'react';
import { X } from 'lucide-react';
import { hasQuickCreate } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { useFrame } from '../../core/frame/frame-context';
import { PathLink } from '../../core/frame/path-link';
import { HeaderActions, Screen, useHasHeaderActions } from '../../core/frame/screen';
import { useMe } from '../../core/session/use-me';
import { focusRing, iconButtonClass } from '../../core/ui/styles';
import { useScrollTabStop } from '../../core/ui/use-scroll-tab-stop';
import { JobDetail } from './job-detail';
import { JobList, RecordJobLink } from './job-list';
import { canRecordJobs } from './job-rules';
import { useJobList } from './use-job-list';

export function JobsArea() {
  const { mode, wideRail } = useFrame();
  return mode === 'rail' && wideRail ? <JobsSplit /> : <Outlet />;
}

/** "Catat pekerjaan": in the header where there is one, else beside the title; the rail leaves it to its central "Catat". */
function useRecordAction() {
  const me = useMe();
  const { mode } = useFrame();
  const inHeader = useHasHeaderActions();
  if (!canRecordJobs(me) || (mode === 'rail' && hasQuickCreate(me))) return { header: null, screen: undefined };
  const link = <RecordJobLink compact />;
  return inHeader ? { header: <HeaderActions>{link}</HeaderActions>, screen: undefined } : { header: null, screen: link };
}

export function JobsIndex() {
  const state = useJobList();
  const action = useRecordAction();
  return (
    <Screen title={t('jobs.title')} action={action.screen}>
      {action.header}
      <JobList state={state} />
    </Screen>
  );
}

function JobsSplit() {
  const pane = useRef<HTMLElement>(null);
  useScrollTabStop(pane);
  const state = useJobList();
  const { jobId } = useParams({ strict: false });
  const action = useRecordAction();
  const first = state.list.data?.jobs[0];
  return (
    <div className="flex min-h-full">
      <section aria-label={t('jobs.listPane')} className="w-[400px] shrink-0 border-r border-line px-5 py-6">
        <Screen title={t('jobs.title')} action={action.screen}>
          {action.header}
          <JobList state={state} selectedId={jobId} />
        </Screen>
      </section>
      <aside ref={pane} aria-label={t('jobs.detailPane')} className={`sticky top-0 flex h-dvh min-w-0 flex-1 flex-col overflow-y-auto bg-surface ${focusRing}`}>
        {jobId ? (
          <>
            <div className="flex min-h-16 items-center gap-2 border-b border-line px-5">
              <h2 className="min-w-0 flex-1 text-lg font-semibold">{t('jobs.detailPane')}</h2>
              <PathLink to="/jobs" aria-label={t('jobs.closeDetail')} className={iconButtonClass}>
                <X aria-hidden className="size-5" />
              </PathLink>
            </div>
            <div className="p-5">
              <JobDetail id={jobId} />
            </div>
          </>
        ) : first ? (
          <div className="flex flex-col gap-4 p-5">
            <JobDetail id={first.id} preview />
            <p className="text-center text-sm text-ink-muted">{t('jobs.previewNote')}</p>
          </div>
        ) : (
          <div className="grid flex-1 place-items-center p-6 text-ink-muted">
            <p>{t('jobs.pickOne')}</p>
          </div>
        )}
      </aside>
    </div>
  );
}
