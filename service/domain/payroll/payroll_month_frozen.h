#pragma once

#include <string>

#include "db/database.h"

namespace wirasta {

// True when the organization's payroll period of the month holding `day`
// (a `YYYY-MM` month or a `YYYY-MM-DD` date) can no longer change: locked,
// being unlocked or paid. Changes that would move pay in such a month are
// refused by their callers.
bool payroll_month_frozen(Database& db, const std::string& organization_id, const std::string& day);

}  // namespace wirasta
