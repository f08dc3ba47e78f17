// "Beranda": the blocks of the principal's persona, laid out for the frame.
import clsx from 'clsx';
import type { ReactNode } from 'react';
import { t } from '../../core/catalogue/translate';
import { useFrame } from '../../core/frame/frame-context';
import { Screen } from '../../core/frame/screen';
import { TodayAttendanceCard } from '../attendance/today-attendance-card';
import { AttendanceBoard } from './attendance-board';
import { EmployeeDesk } from './employee-desk';
import { homeLayout, type HomeBlock } from './home-figures';
import { useHomeContext, type HomeContext } from './home-data';
import { HomeHeader } from './home-header';
import { MonthPayroll, MonthSummary } from './month-summary';
import { NeedAction } from './need-action';
import { OwnBalances } from './own-balances';
import { OwnerDesk } from './owner-desk';
import { QuickLinks } from './quick-links';
import { SupervisorDesk } from './supervisor-desk';
import { CashierCard, TakingsToday } from './takings-blocks';
import { TodaysJobs } from './todays-jobs';

function Block({ block, home, mode }: { block: HomeBlock; home: HomeContext; mode: 'sidebar' | 'rail' | 'mobile' }) {
  switch (block) {
    case 'header':
      return <HomeHeader home={home} withAvatar={mode === 'mobile'} />;
    case 'todayCard':
      return <TodayAttendanceCard today={home.snapshot} zone={home.zone} />;
    case 'board':
      return <AttendanceBoard home={home} />;
    case 'needAction':
      return <NeedAction home={home} reviewFirst={home.rights.persona === 'supervisor'} />;
    case 'monthSummary':
      return <MonthSummary home={home} />;
    case 'monthPayroll':
      return <MonthPayroll home={home} button={mode !== 'mobile'} />;
    case 'takingsToday':
      return <TakingsToday home={home} />;
    case 'cashierCard':
      return <CashierCard home={home} />;
    case 'quickLinks':
      return <QuickLinks home={home} />;
    case 'todaysJobs':
      return <TodaysJobs home={home} variant={mode === 'rail' ? 'rail' : 'phone'} />;
    case 'balances':
      return <OwnBalances home={home} />;
    case 'ownerDesk':
      return <OwnerDesk home={home} />;
    case 'supervisorDesk':
      return <SupervisorDesk home={home} />;
    case 'employeeDesk':
      return <EmployeeDesk home={home} />;
  }
}

function Column({ children }: { children: ReactNode }) {
  return <div className="flex min-w-0 flex-col gap-4 empty:hidden">{children}</div>;
}

export function HomeScreen() {
  const home = useHomeContext();
  const { mode, wideRail } = useFrame();
  const rows = homeLayout(mode, home.rights, wideRail);
  const content = (
    // The cashier's phone content keeps a card's width in the wide frames.
    <div className={clsx('flex flex-col', mode === 'sidebar' ? 'gap-6' : 'gap-4', mode !== 'mobile' && home.rights.persona === 'cashier' && 'max-w-2xl')}>
      {rows.map((columns, index) => (
        <div key={index} className={clsx('grid items-start gap-4 empty:hidden', columns.length > 1 && 'md:grid-cols-2')}>
          {columns.map((blocks, column) => (
            <Column key={column}>
              {blocks.map((block) => (
                <Block key={block} block={block} home={home} mode={mode} />
              ))}
            </Column>
          ))}
        </div>
      ))}
    </div>
  );
  // The phone and rail frames leave the top of a tab root to the screen: the home header stands there.
  if (mode === 'sidebar') return <Screen title={t('home.title')}>{content}</Screen>;
  return content;
}
