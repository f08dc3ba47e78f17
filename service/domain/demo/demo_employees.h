#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// The demo staff who clock in on working days.
inline const std::vector<std::string> kDemoWorkingStaff = {"Dewi Lestari",  "Rina Marlina", "Budi Santoso",
                                                           "Agus Setiawan", "Siti Aminah",  "Wahyu Hidayat"};

// The id of the demo business's employee called `name`, if there is one.
std::optional<std::string> demo_employee_id(Database& db, const std::string& organization_id, const std::string& name);

// The demo business's staff records, relative to the clock: codes, phones
// and hire dates for everyone, pay schemes with a closed and a current
// period (Agus hybrid, Siti a share with job rates), a raise next month, a
// hire starting next week, one employee who need not clock in, a personal
// meal allowance, a business partner who is not staff, an e-mail without an
// account and two photos. Adds them once.
void seed_demo_employees(Database& db, const Clock& clock, const std::string& organization_id);

}  // namespace wirasta
