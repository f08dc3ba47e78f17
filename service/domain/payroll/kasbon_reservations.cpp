#include "domain/payroll/kasbon_reservations.h"

namespace wirasta {

std::int64_t kasbon_reserved_by_payroll(Database&, const std::string&) { return 0; }

}  // namespace wirasta
