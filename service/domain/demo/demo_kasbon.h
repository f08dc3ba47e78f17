#pragma once

#include <string>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// The finance desk and three months of cash advances for the demo business,
// relative to the clock: the role "Keuangan" with its holder Fitri Handayani
// (`finance_user_id`, a Jakarta employee), advances in every status for Budi,
// Agus, Siti, Wahyu and Fitri with their ledgers, and the attendance bonus rule
// with two employees' own amounts. Each part is added once.
void seed_demo_kasbon(Database& db, const Clock& clock, const std::string& organization_id,
                      const std::string& finance_user_id);

}  // namespace wirasta
