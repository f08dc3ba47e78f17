// /attendance: reviewers on the desktop switch between their own day ("Saya")
// and the team's attendance desk ("Tim"); everyone else gets their own day.
import { ToggleGroup } from 'radix-ui';
import { useState } from 'react';
import { can, hasModule } from '../../core/access';
import { t } from '../../core/catalogue/translate';
import { HeaderBadge } from '../../core/frame/screen';
import { useLayoutMode } from '../../core/layout';
import { useMe } from '../../core/session/use-me';
import { focusRing } from '../../core/ui/styles';
import { AttendanceDesk } from './attendance-desk';
import { AttendanceScreen } from './attendance-screen';

type AttendanceView = 'self' | 'team';

function ViewSwitch({ value, onChange }: { value: AttendanceView; onChange: (view: AttendanceView) => void }) {
  return (
    <ToggleGroup.Root
      type="single"
      value={value}
      onValueChange={(next) => {
        if (next) onChange(next as AttendanceView);
      }}
      aria-label={t('attendance.desk.viewSwitch')}
      className="inline-flex rounded-full border border-line bg-surface-muted p-0.5"
    >
      {(['self', 'team'] as const).map((view) => (
        <ToggleGroup.Item
          key={view}
          value={view}
          className={`h-8 rounded-full px-3 text-sm font-medium text-ink-muted data-[state=on]:bg-surface data-[state=on]:text-ink data-[state=on]:shadow-sm ${focusRing}`}
        >
          {t(view === 'self' ? 'attendance.desk.self' : 'attendance.desk.team')}
        </ToggleGroup.Item>
      ))}
    </ToggleGroup.Root>
  );
}

export function AttendanceHome() {
  const me = useMe();
  const sidebar = useLayoutMode() === 'sidebar';
  const [view, setView] = useState<AttendanceView>('team');
  if (!sidebar || !hasModule(me, 'attendance_review') || !can(me, 'attendance.review')) return <AttendanceScreen />;
  return (
    <>
      <HeaderBadge>
        <ViewSwitch value={view} onChange={setView} />
      </HeaderBadge>
      {view === 'team' ? <AttendanceDesk me={me} /> : <AttendanceScreen />}
    </>
  );
}
