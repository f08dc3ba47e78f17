#include "domain/payroll/payroll_month_frozen.h"

namespace wirasta {

bool payroll_month_frozen(Database&, const std::string&, const std::string&) {
  // No payroll periods are kept yet, so no month is frozen.
  return false;
}

}  // namespace wirasta
