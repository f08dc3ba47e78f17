/*
 * Checks whether the organization has a locked, unlocking or paid period whose `period` equals the
 * first seven characters of `day`.
 */
#include "domain/payroll/payroll_month_frozen.h"

namespace wirasta {

bool payroll_month_frozen(Database& db, const std::string& organization_id, const std::string& day) {
  return db
      .query_one("SELECT 1 FROM payroll_periods WHERE organization_id = ? AND period = ?"
                 " AND status IN ('locked', 'unlocking', 'paid')",
                 {organization_id, day.substr(0, 7)})
      .has_value();
}

}  // namespace wirasta
