#pragma once

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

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
