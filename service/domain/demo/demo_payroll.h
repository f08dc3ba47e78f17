#pragma once

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// Payroll of the demo business, relative to the clock: plain attendance for
// the working staff from the first of the month before last up to where the
// 30-day history starts, the month before last paid (one line with a
// Rp25.000 other deduction), last month calculated with a custom day for Budi
// and a transaction bonus for Rina, this month running. Runs once: a business
// with a paid period gets nothing.
void seed_demo_payroll(Database& db, const Clock& clock, const std::string& organization_id);

}  // namespace wirasta
