#pragma once

#include <string>

#include "db/database.h"

namespace wirasta {

// Whether jobs that employees record for themselves are accepted without a
// cashier. Off until the organization turns it on.
bool auto_accept_own(Database& db, const std::string& organization_id);

}  // namespace wirasta
