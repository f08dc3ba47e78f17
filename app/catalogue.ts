// The one text catalogue, gathered from the groups each part of the app owns
// and installed for `t` on start-up. A feature adds its groups with one
// import and one spread below; `t` then knows their keys everywhere.
import { app, common } from '../core/catalogue/common-texts';
import { installCatalogue } from '../core/catalogue/translate';
import * as deviceTexts from '../core/device/texts';
import * as frameTexts from '../core/frame/texts';
import * as sessionTexts from '../core/session/texts';
import * as updateTexts from '../core/update/texts';
import * as attendanceTexts from '../features/attendance/texts';
import * as auditTexts from '../features/audit/texts';
import * as branchesTexts from '../features/branches/texts';
import * as employeesTexts from '../features/employees/texts';
import * as homeTexts from '../features/home/texts';
import * as payPeriodTexts from '../features/payroll/period-texts';
import * as kasbonTexts from '../features/kasbon/texts';
import * as payrollTexts from '../features/payroll/texts';
import * as jobsTexts from '../features/jobs/texts';
import * as reportsTexts from '../features/reports/texts';
import * as rolesTexts from '../features/roles/texts';
import * as transactionsTexts from '../features/transactions/texts';

export const catalogue = {
  app,
  common,
  ...frameTexts,
  ...sessionTexts,
  ...deviceTexts,
  ...updateTexts,
  ...attendanceTexts,
  ...auditTexts,
  ...branchesTexts,
  ...employeesTexts,
  ...homeTexts,
  ...payPeriodTexts,
  ...kasbonTexts,
  ...payrollTexts,
  ...jobsTexts,
  ...reportsTexts,
  ...rolesTexts,
  ...transactionsTexts,
} as const;

type AppCatalogue = typeof catalogue;

declare module '../core/catalogue/translate' {
  interface Catalogue extends AppCatalogue {}
}

installCatalogue(catalogue);
