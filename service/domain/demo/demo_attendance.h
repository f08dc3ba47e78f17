#pragma once

#include <cstdint>
#include <string>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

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
// Days of attendance history the demo keeps before today.
inline constexpr int kDemoAttendanceDays = 30;

void add_plain_day(Database& db, const std::string& organization_id, const PlainDay& day, const std::string& stamp);

// Attendance of the demo business, relative to the clock: 30 days of history
// for its six working staff (the same pattern on every run: a fixed random
// seed), rolled forward on every run: the working staff's days missed since
// the last run (a week at most, each day's pattern fixed by its date), and
// today's arrivals once the clock has passed their times (most on time, Agus
// late, Wahyu half a day, Putri and Bambang too; Budi and Hadi not yet), each
// going home after 17:00. Adds only what is missing; never a day someone
// already has a record of.
void seed_demo_attendance(Database& db, const Clock& clock, const std::string& organization_id);

}  // namespace wirasta
