#pragma once

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// A lived-in month of counter payments for the demo business, relative to the
// clock: every working day from the first of last month up to now, 6–15 a day
// recorded by Rina and a few by Dewi, three of them voided. Runs once: a
// business that already has payments gets none.
void seed_demo_transactions(Database& db, const Clock& clock, const std::string& organization_id);

}  // namespace wirasta
