// Titles the frame gives each path: exact paths first, then the families of
// record screens below a list, then the product name.
import { t } from '../catalogue/translate';

const exactTitles: Record<string, () => string> = {
  '/': () => t('nav.title.home'),
  '/attendance': () => t('nav.title.attendance'),
  '/attendance/review': () => t('nav.title.attendanceReview'),
  '/jobs': () => t('nav.title.jobs'),
  '/jobs/new': () => t('nav.title.jobNew'),
  '/kasbon': () => t('nav.title.kasbon'),
  '/kasbon/new': () => t('nav.title.kasbonNew'),
  '/laporan': () => t('nav.title.reports'),
  '/audit': () => t('nav.title.audit'),
  '/transaksi': () => t('nav.title.transactions'),
  '/transaksi/new': () => t('nav.title.transactionNew'),
  '/payroll': () => t('nav.title.payroll'),
  '/payroll/bonus': () => t('nav.title.payrollBonus'),
  '/profile': () => t('nav.title.profile'),
  '/lainnya': () => t('nav.title.more'),
  '/asisten-ai': () => t('nav.title.assistant'),
  '/roles': () => t('nav.title.roles'),
  '/employees': () => t('nav.title.employees'),
  '/branches': () => t('nav.title.branches'),
  '/settings': () => t('nav.title.settings'),
  '/settings/payroll': () => t('nav.title.paySettings'),
  '/notifications': () => t('nav.title.notifications'),
};

export interface Family {
  /** The list path; records live below it. */
  list: string;
  title: () => string;
}

// Checked in this order; the list path is also where a record's back control leads.
const families: readonly Family[] = [
  { list: '/attendance', title: () => t('nav.title.attendanceRecord') },
  { list: '/jobs', title: () => t('nav.title.jobDetail') },
  { list: '/kasbon', title: () => t('nav.title.kasbonDetail') },
  { list: '/transaksi', title: () => t('nav.title.transactionDetail') },
  { list: '/payroll', title: () => t('nav.title.payroll') },
  { list: '/roles', title: () => t('nav.title.roles') },
  { list: '/employees', title: () => t('nav.title.employee') },
  { list: '/branches', title: () => t('nav.title.branches') },
];

export function hasExactTitle(path: string): boolean {
  return Object.hasOwn(exactTitles, path);
}

/** The family a path below a list belongs to (the list itself belongs to none). */
export function familyOf(path: string): Family | undefined {
  return families.find((family) => path.startsWith(`${family.list}/`));
}

export function pageTitle(path: string): string {
  const exact = exactTitles[path];
  if (exact) return exact();
  return familyOf(path)?.title() ?? t('nav.title.fallback');
}
