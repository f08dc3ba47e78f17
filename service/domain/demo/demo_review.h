#pragma once

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// The demo's review work, relative to the clock and written over the
// attendance history: Agus late on the last working day, Siti outside the
// branch area, Wahyu sent offline, Budi with a blurry position and Dewi late
// last week, all waiting for review; Siti's sick day ("Surat dokter") and
// Budi's late day corrected twice, both through the correction code so their
// adjustments and audit entries are real. Once per business.
void seed_demo_review(Database& db, const Clock& clock, const std::string& organization_id);

}  // namespace wirasta
