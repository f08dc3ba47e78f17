#pragma once

#include <optional>
#include <string>

#include "db/database.h"
#include "domain/clock.h"
#include "domain/payroll/payroll_periods.h"

namespace wirasta {

// Freezes `period` as paid, inside the caller's transaction: the status moves only
// from the status it was read with (else false, nothing changes), every line
// is computed and kept as the snapshot, each kasbon deduction is booked into
// its advance's ledger, and the payment is audited as `actor_user_id`.
bool pay_period(Database& db, const Clock& clock, const PayrollPeriod& period,
                const std::optional<std::string>& actor_user_id);

}  // namespace wirasta
