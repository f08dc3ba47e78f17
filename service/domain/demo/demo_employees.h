#pragma once

#include <string>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// The demo business's staff records, relative to the clock: codes, phones
// and hire dates for everyone, pay schemes with a closed and a current
// period (Agus hybrid, Siti a share with job rates), a raise next month, a
// hire starting next week, one employee who need not clock in, a personal
// meal allowance, a business partner who is not staff, an e-mail without an
// account and two photos. Adds them once.
void seed_demo_employees(Database& db, const Clock& clock, const std::string& organization_id);

}  // namespace wirasta
