// /laporan: one month of one report kind. The kind and month controls, the
// report (the previous one stays while a new choice loads) and, with
// `report.export`, the PDF download. Until a month is chosen the screen shows
// the month its route started from, or the service's current month; never
// the device's, whose date may differ from the service's.
import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { getRouteApi } from '@tanstack/react-router';
import { useMemo, useState } from 'react';
import { can } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { useFrame } from '../../core/frame/frame-context';
import { HeaderActions, Screen, useHasHeaderActions } from '../../core/frame/screen';
import { failureText } from '../../core/http';
import { useMe } from '../../core/session/use-me';
import { EmptyState } from '../../core/ui/empty-state';
import { ErrorState } from '../../core/ui/error-state';
import { SegmentedChoice } from '../../core/ui/segmented-choice';
import { Select } from '../../core/ui/select';
import { SkeletonRows } from '../../core/ui/skeleton';
import { ToggleChip } from '../../core/ui/toggle-chip';
import { reportParameters, reportQuery, type ReportKind } from './api';
import { ExportButton } from './export-button';
import { KindReport } from './kind-report';
import { kindLabel, REPORT_KINDS } from './report-layout';
import { defaultKind, monthChoices, monthLabel, monthOf } from './report-rules';
import { TransactionsReport } from './transactions-report';

const route = getRouteApi('/_app/laporan');

export function ReportsScreen() {
  const me = useMe();
  const { mode } = useFrame();
  const inHeader = useHasHeaderActions();
  const [kind, setKind] = useState<ReportKind>(() => defaultKind(mode));
  const [chosen, setChosen] = useState(route.useLoaderData().month);
  const parameters = useMemo(() => reportParameters(chosen), [chosen]);
  const query = useQuery({ ...reportQuery(kind, parameters), placeholderData: keepPreviousData });
  const report = query.data ?? undefined;
  const desktop = mode !== 'mobile';

  const month = chosen ?? (report ? monthOf(report.from) : undefined);
  const months = month ? monthChoices(report?.today, month) : [];
  const monthSelect = (
    <Select
      aria-label={t('reports.range')}
      options={(month && !months.includes(month) ? [month, ...months] : months).map((value) => ({ value, label: monthLabel(value, mode) }))}
      value={month ?? ''}
      onValueChange={setChosen}
      disabled={month === undefined}
      className={desktop ? 'w-48' : undefined}
    />
  );
  const exportButton = can(me, 'report.export') ? (
    <ExportButton kind={kind} parameters={parameters} ready={report !== undefined} wide={!desktop && !inHeader} />
  ) : null;

  let body;
  if (report) {
    // While another choice loads, the report on screen is the previous one: laid out as its own kind.
    const shown = (REPORT_KINDS as readonly string[]).includes(report.kind) ? (report.kind as ReportKind) : kind;
    body = shown === 'transactions' ? <TransactionsReport report={report} /> : <KindReport kind={shown} report={report} />;
  } else if (query.isPending) {
    body = <SkeletonRows count={3} />;
  } else if (query.isError) {
    body = <ErrorState message={failureText(query.error, t('reports.loadFailed'))} onRetry={() => void query.refetch()} />;
  } else {
    body = <EmptyState title={t('reports.empty')} />;
  }

  return (
    <Screen
      title={t('reports.title')}
      action={
        desktop ? (
          <div className="flex items-center gap-2">
            {monthSelect}
            {exportButton}
          </div>
        ) : undefined
      }
    >
      {!desktop && inHeader && exportButton ? <HeaderActions>{exportButton}</HeaderActions> : null}
      <div className="flex flex-col gap-4" aria-busy={query.isFetching || undefined}>
        {desktop ? (
          <SegmentedChoice
            aria-label={t('reports.kindChoice')}
            options={REPORT_KINDS.map((value) => ({ value, label: kindLabel(value) }))}
            value={kind}
            onValueChange={setKind}
          />
        ) : (
          <>
            <div role="group" aria-label={t('reports.kindChoice')} className="-mx-1 flex gap-2 overflow-x-auto px-1 pb-1">
              {REPORT_KINDS.map((value) => (
                <ToggleChip key={value} pressed={kind === value} onPressedChange={() => setKind(value)} className="shrink-0">
                  {kindLabel(value)}
                </ToggleChip>
              ))}
            </div>
            {monthSelect}
          </>
        )}
        {body}
        {!desktop && !inHeader ? exportButton : null}
      </div>
    </Screen>
  );
}
