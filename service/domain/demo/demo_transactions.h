#pragma once

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// A lived-in month of counter payments for the demo business, relative to the
// clock: every working day from the first of last month, 6–15 a day recorded
// by Rina and a few by Dewi. Up to the week before today once (three of those
// voided); the last seven days on every run, each day's payments fixed by its
// date and stored once the clock has passed them, so takings go on day by day.
void seed_demo_transactions(Database& db, const Clock& clock, const std::string& organization_id);

}  // namespace wirasta
