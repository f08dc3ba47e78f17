#pragma once

#include <cstdint>
#include <string>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// Attendance of the demo business, relative to the clock: 30 days of history
// for its six working staff (the same pattern on every run: a fixed random
// seed), and today Dewi in at 07:52 and Agus late at 08:47 once the clock has
// passed those times. Adds only what is missing.
// One day of an older month as the demo keeps it: no GPS or selfie, in at
// `in_minute` and out at `out_minute` (branch-local minutes of the day);
// `absent` days have neither and are flagged as generated.
struct PlainDay {
  std::string employee_id;
  std::string branch_id;
  std::string zone;
  std::string date;
  std::string status;  // present, late, half_day or absent
  int in_minute = 0;
  int out_minute = 0;
  std::int64_t meal_allowance_amount = 0;  // the branch's, paid unless absent or half a day
};
void add_plain_day(Database& db, const std::string& organization_id, const PlainDay& day, const std::string& stamp);

void seed_demo_attendance(Database& db, const Clock& clock, const std::string& organization_id);

}  // namespace wirasta
