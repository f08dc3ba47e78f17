#pragma once

#include <string>

#include "db/database.h"
#include "domain/clock.h"

namespace wirasta {

// The audit history of the demo business the account owns, relative to the
// clock, so "Riwayat perubahan" reads like weeks of use: the business opened
// two months ago, staff added over the following weeks (`employee.create`),
// custom roles created just before their holders joined, the disabled
// account switched off last week. Written once per business.
void seed_demo_audit(Database& db, const Clock& clock, const std::string& owner_user_id);

}  // namespace wirasta
