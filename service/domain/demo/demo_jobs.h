#pragma once

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// Five weeks of jobs for the demo business, relative to the clock: about 80
// on the working days of the last 35, at the Jakarta and Makassar branches,
// fees from Rp35.000 to Rp2.500.000, done alone or split 60/40 and 34/33/33.
// The last ones wait for the cashier (one of them Dewi's own), one was
// rejected and one cancelled, the rest accepted or completed; some carry a
// receipt photo. Runs once: a business that already has jobs gets none.
void seed_demo_jobs(Database& db, const Clock& clock, const std::string& organization_id);

}  // namespace wirasta
