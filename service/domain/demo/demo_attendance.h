#pragma once

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// Attendance of the demo business, relative to the clock: 30 days of history
// for its six working staff (the same pattern on every run: a fixed random
// seed), and today Dewi in at 07:52 and Agus late at 08:47 once the clock has
// passed those times. Adds only what is missing.
void seed_demo_attendance(Database& db, const Clock& clock, const std::string& organization_id);

}  // namespace wirasta
