#pragma once

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// Jobs of the demo business, relative to the clock. Once: about 80 on the
// working days of the 35 before today, at the Jakarta and Makassar branches,
// fees from Rp35.000 to Rp2.500.000, done alone or split 60/40 and 34/33/33;
// one rejected and one cancelled, the rest accepted or completed; some carry
// a receipt photo. On every run, for today (not on Sundays): Budi's own job
// (08:15), Dewi's own (09:30) and one Budi shares with Yusuf (10:05), each
// waiting for the cashier once the clock has passed its time; the demo's jobs
// of the week before that nobody touched were accepted at five.
void seed_demo_jobs(Database& db, const Clock& clock, const std::string& organization_id);

}  // namespace wirasta
