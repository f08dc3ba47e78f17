#pragma once

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// A year of the demo business before what the other demo parts write, so
// that every report shows a living business for any of the last twelve
// months, relative to the clock:
//  - takings (posted, one voided a month) up to the month before last;
//  - attendance of the six working staff up to the month before last;
//  - jobs with their assignments up to the five weeks of the jobs demo,
//    one rejected and one cancelled a month;
//  - an advance paid out every month, partly repaid in cash, one refused
//    every third month;
//  - the months up to the third back paid early in the next month, with
//    their kasbon deductions.
// One week (the 8th to the 14th of the fifth month back) the workshop was
// closed: no takings, jobs or attendance. Every figure is drawn from its
// date, so a run on any day writes the same day the same way; a day or an
// advance that already has records is left as it is, so running again adds
// nothing. Call it after the other demo parts, which each run only on a
// business without records of their own.
void seed_demo_history(Database& db, const Clock& clock, const std::string& organization_id);

}  // namespace wirasta
